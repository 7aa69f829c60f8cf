/*
 * Turns level reports into a list of missed goals, each tagged with the subject it belongs to. The
 * check judges each report alone, then compares neighbouring levels inside sections that are fully
 * reported, and last takes the median solution length if the whole catalogue was analysed. Misses
 * are only collected here; exceptions are matched to them later by subject, so the subject strings
 * built here must equal the first words of the lines that GoalExceptions parses.
 */
#include "app/analysis/AnalysisGoals.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <sstream>

#include "game/progression/LevelManager.h"

namespace {
// Adding 0.5 before the cut to int rounds to the nearest whole percent: 0.126 becomes 13.1 and
// prints as 13%.
std::string percent(double rate) { return std::to_string(int(rate * 100 + 0.5)) + "%"; }

std::string seconds(float t) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f s", t);
    return text;
}

void checkLevel(const LevelReport& r, std::vector<GoalMiss>& misses) {
    const auto miss = [&](std::string goal) { misses.push_back({r.scene, std::move(goal)}); };
    // A level that failed to analyse has no figures to judge, so this is its only miss.
    if (!r.error.empty()) {
        miss("could not be analysed: " + r.error);
        return;
    }
    if (!r.solution)
        miss("ships no recording");
    else if (r.solution->outcome != LevelOutcome::Won)
        miss("its recording does not win (" + r.solution->describe() + ")");
    if (r.noTap.outcome == LevelOutcome::Won) miss("it is won with no tap");
    // A scene outside the catalogue carries section -1, not 0, and so is held to the full set
    // below.
    if (r.section == 0) return;  // the first section teaches; it need not be a puzzle yet

    // Only the first win is spelled out. The total is props times moments: 5 props at 40 moments
    // read as "of 200 grid actions".
    if (!r.singleWins.empty())
        miss("a single action wins: " + r.singleWins[0].prop + " at " + seconds(r.singleWins[0].time) + " (" +
             std::to_string(r.singleWins.size()) + " of " +
             std::to_string(r.props.size() * std::size_t(r.singleMoments)) + " grid actions win)");
    std::string orders;
    for (std::size_t o = 0; o < ALL_ORDERS.size(); ++o)
        if (r.orders[o] == LevelOutcome::Won)
            orders += (orders.empty() ? "" : ", ") + std::string(orderName(ALL_ORDERS[o]));
    if (!orders.empty()) miss("acting on every prop wins in the order " + orders);
    if (r.randomWinRate() > AnalysisGoals::RANDOM_WIN_LIMIT)
        miss("random plans win " + std::to_string(r.randomWins) + " of " + std::to_string(r.randomPlans) +
             " (at most 1 in 20)");
    // A recording that does not win was reported above, so its jitter rate is not judged as well.
    if (r.solution && r.solution->outcome == LevelOutcome::Won &&
        r.jitterWinRate() < AnalysisGoals::JITTER_WIN_FLOOR)
        miss("the solution wins " + std::to_string(r.jitterWins) + " of " + std::to_string(r.jitterSamples) +
             " samples with its actions moved by up to 0.15 s (at least 9 in 10)");
    // A count of 0 is passed over. With MIN_ACTIONS at 2 only a count of 1 gets here, which is why
    // the message says "action".
    if (r.fewestActions > 0 && r.fewestActions < AnalysisGoals::MIN_ACTIONS)
        miss("it is won with " + std::to_string(r.fewestActions) + " action (" + r.fewestPlan +
             "; at least 2)");
}

// Within a section, the level after `before` may be easier only by a small dip.
bool noEasierThan(const LevelReport& before, const LevelReport& after) {
    // Needing more actions excuses any rise in the random rate. Otherwise, after a level at 10%,
    // one at 15% still passes and one at 16% does not; the 1e-9 keeps rounding from failing a rise
    // of exactly the dip.
    return after.fewestActions > before.fewestActions ||
           after.randomWinRate() <= before.randomWinRate() + AnalysisGoals::SECTION_DIP + 1e-9;
}

std::string figures(const LevelReport& r) {
    return r.scene + " (random plans win " + percent(r.randomWinRate()) + ", fewest actions " +
           std::to_string(r.fewestActions) + ")";
}

void checkSection(const std::string& name, const std::vector<const LevelReport*>& levels,
                  std::vector<GoalMiss>& misses) {
    const std::string subject = "section:" + name;
    for (std::size_t k = 1; k < levels.size(); ++k)
        if (!noEasierThan(*levels[k - 1], *levels[k]))
            misses.push_back({subject, figures(*levels[k]) + " is easier than " + figures(*levels[k - 1])});
    if (levels.size() < 2) return;
    const LevelReport& first = *levels.front();
    const LevelReport& last = *levels.back();
    // No dip is allowed here, which catches a slow drift: rates of 4%, 6% and 8% with equal fewest
    // actions pass each step above, yet the last level is easier than the first.
    if (!(last.randomWinRate() < first.randomWinRate() || last.fewestActions > first.fewestActions))
        misses.push_back(
            {subject, "its last level " + figures(last) + " is no harder than its first " + figures(first)});
}
}  // namespace

GoalExceptions GoalExceptions::parse(const std::string& text) {
    GoalExceptions out;
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream words(line);
        std::string subject, reason;
        // Blank lines fail the read, so subject[0] is only looked at when there is a word.
        if (!(words >> subject) || subject[0] == '#') continue;
        // A line with a subject alone leaves the reason empty but is still listed, and it excuses
        // the subject like any other.
        std::getline(words >> std::ws, reason);
        out.entries.emplace_back(subject, reason);
    }
    return out;
}

std::optional<std::string> GoalExceptions::reason(const std::string& subject) const {
    // When a subject is listed twice, the first line's reason is the one returned.
    for (const auto& [s, why] : entries)
        if (s == subject) return why;
    return std::nullopt;
}

std::vector<GoalMiss> AnalysisGoals::check(const std::vector<LevelReport>& reports, bool wholeCatalogue) {
    std::vector<GoalMiss> misses;
    for (const LevelReport& r : reports) checkLevel(r, misses);

    // Sections in catalogue order, each with its analysed levels in order.
    std::map<int, std::vector<std::pair<int, const LevelReport*>>> sections;
    for (const LevelReport& r : reports)
        if (auto place = LevelManager::findScene(r.scene); place && r.error.empty())
            sections[place->first].emplace_back(place->second, &r);
    for (auto& [index, levels] : sections) {
        const LevelManager::Section& section = LevelManager::getSection(index);
        // One level left out or failed makes the section incomplete, and comparing levels that are
        // not true neighbours would give false misses.
        if (levels.size() != section.sceneName.size()) continue;
        // Pairs sort by the level's place in its section, whatever order the reports came in.
        std::sort(levels.begin(), levels.end());
        std::vector<const LevelReport*> ordered;
        for (auto& [_, r] : levels) ordered.push_back(r);
        checkSection(section.name, ordered, misses);
    }

    if (wholeCatalogue) {
        std::vector<int> actions;
        for (const LevelReport& r : reports)
            if (r.solution) actions.push_back(r.solutionActions);
        std::sort(actions.begin(), actions.end());
        if (!actions.empty()) {
            const std::size_t n = actions.size();
            // Dividing by 2.0 keeps the half: counts of 2, 2, 3 and 4 give 2.5, which misses the
            // goal of 3.
            const double median = n % 2 ? actions[n / 2] : (actions[n / 2 - 1] + actions[n / 2]) / 2.0;
            if (median < MIN_MEDIAN_SOLUTION) {
                char text[96];
                std::snprintf(text, sizeof text, "the median solution has %g actions (at least 3)", median);
                misses.push_back({"catalogue", text});
            }
        }
    }
    return misses;
}
