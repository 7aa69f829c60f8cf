#include "game/rewards/RewardBatch.h"

#include "game/ui/DialogController.h"
#include "game/ui/MessageManager.h"
#include "platform/store/KeyValueStore.h"

bool RewardBatch::write(const std::function<void()>& writes) {
    KeyValueStore& store = KeyValueStore::instance();
    // A store that could not be opened keeps the session going in memory; it said so when it opened.
    if (store.batch(writes) || store.isSessionOnly()) return true;
    MessageManager::instance().Publish(MessageManager::COIN_UPDATE);
    MessageManager::instance().Publish(MessageManager::HINT_UPDATE);
    if (DialogController* presenter = DialogController::instance();
        presenter && store.takeSaveFailureNotice())
        presenter->ShowDialog(DialogType::progressNotSaved, DialogShow::OVER_CURRENT);
    return false;
}
