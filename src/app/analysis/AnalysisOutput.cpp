/*
 * Renders a finished AnalysisRun twice, as a text table and as JSON, without changing it. Both
 * forms read the same reports and misses and look up exceptions by subject at the moment of
 * printing, so the misses and exceptions must be filled in before either is called. A level with
 * an error gets a shortened entry in both, because its other figures mean nothing.
 */
#include "app/analysis/AnalysisOutput.h"

#include <algorithm>
#include <cstdio>
#include <set>

#include "game/progression/LevelManager.h"

namespace {
// The result is cut at 255 characters, newline included, so text of unknown length such as an
// error is streamed beside it instead. Arguments go through C varargs: pass c_str(), not a
// std::string, and match each type to its pattern.
std::string format(const char* pattern, auto... values) {
    char text[256];
    std::snprintf(text, sizeof text, pattern, values...);
    return text;
}

// Unlike LevelResult::describe(), this gives no star count, since the orders are kept as bare
// outcomes.
std::string outcome(LevelOutcome o) {
    return o == LevelOutcome::Won ? "won" : o == LevelOutcome::Lost ? "lost" : "not finished";
}

std::string sectionName(const LevelReport& r) {
    // Section -1 marks a scene outside the catalogue, which must not be used as an index.
    return r.section >= 0 ? LevelManager::getSection(r.section).name : "";
}

int missCount(const AnalysisRun& run, const std::string& subject) {
    return int(std::count_if(run.misses.begin(), run.misses.end(),
                             [&](const GoalMiss& m) { return m.subject == subject; }));
}

std::string goalsColumn(const AnalysisRun& run, const LevelReport& r) {
    int n = missCount(run, r.scene);
    if (n == 0) return "ok";
    // An exception covers its subject, not a single goal, so all of a level's misses change
    // together from "missed" to "excepted".
    return std::to_string(n) + (run.exceptions.reason(r.scene) ? " excepted" : " missed");
}

// Whether any losing plan was told it lost, so that its waits mean something.
bool told(const LossWaits& w) { return w.byDetector + w.byExplosion > 0; }

Json resultJson(const LevelResult& r) {
    // Steps passed over because their prop was gone are counted in stepsTapped, so they come off
    // again: 4 steps with 1 missing are 3 actions.
    return {{"result", r.describe()}, {"seconds", r.gameTime}, {"actions", r.stepsTapped - r.propsMissing}};
}
}  // namespace

std::vector<GoalMiss> AnalysisRun::unexcused() const {
    std::vector<GoalMiss> out;
    for (const GoalMiss& m : misses)
        if (!exceptions.reason(m.subject)) out.push_back(m);
    return out;
}

void AnalysisOutput::printTable(std::ostream& out, const AnalysisRun& run) {
    // The widths here and in the row pattern below must be changed together, or the columns drift
    // apart.
    out << format("%-12s %5s %-8s %4s %6s %8s %6s %8s %6s %-12s %13s %11s  %s\n", "level", "props",
                  "solution", "acts", "fewest", "single", "orders", "random", "jitter", "no tap",
                  "lost det/exp/-", "wait med/max", "goals");
    for (const LevelReport& r : run.reports) {
        if (!r.error.empty()) {
            out << format("%-12s", r.scene.c_str()) << "  could not be analysed: " << r.error << '\n';
            continue;
        }
        std::string orders;
        // One letter for each order, in the sequence of ALL_ORDERS, which the legend under the
        // table spells out; "W..." means only top to bottom wins.
        for (LevelOutcome o : r.orders) orders += o == LevelOutcome::Won ? 'W' : '.';
        const LossWaits& w = r.waits;
        // The c_str() pointers come from temporaries that live until the end of this whole
        // statement, so they stay valid while the row is formatted. Moving one into a variable of
        // its own would leave it dangling.
        out << format(
            "%-12s %5zu %-8s %4d %6d %8s %6s %8s %6s %-12s %13s %11s  %s\n", r.scene.c_str(), r.props.size(),
            r.solution ? r.solution->describe().c_str() : "none", r.solutionActions, r.fewestActions,
            format("%zu/%zu", r.singleWins.size(), r.props.size() * std::size_t(r.singleMoments)).c_str(),
            orders.c_str(), format("%d/%d", r.randomWins, r.randomPlans).c_str(),
            format("%d/%d", r.jitterWins, r.jitterSamples).c_str(), r.noTap.describe().c_str(),
            format("%d/%d/%d", w.byDetector, w.byExplosion, w.never).c_str(),
            told(w) ? format("%.1f/%.1f", w.median, w.longest).c_str() : "-", goalsColumn(run, r).c_str());
    }
    out << "orders: top to bottom, bottom to top, left to right, right to left (W: acting on every prop "
           "wins).\n"
           "lost: losing plans told by the fail detector / by the explosion / not told in time; wait: "
           "seconds\n"
           "from a losing plan's last action to being told.\n";

    if (!run.misses.empty()) out << "\nGoals missed:\n";
    for (const GoalMiss& m : run.misses) {
        auto reason = run.exceptions.reason(m.subject);
        out << "  " << m.subject << ": " << m.goal << (reason ? "  [excepted: " + *reason + "]" : "") << '\n';
    }
    // Excepted misses count here as well: an exception still has a use as long as its subject has
    // at least one miss.
    std::set<std::string> subjects;
    for (const GoalMiss& m : run.misses) subjects.insert(m.subject);
    bool first = true;
    // A named reference, not a structured binding: clang 14 cannot capture a binding in a lambda.
    for (const auto& entry : run.exceptions.entries) {
        const std::string& subject = entry.first;
        if (subjects.count(subject)) continue;
        bool analysed = subject == "catalogue" || subject.starts_with("section:") ||
                        std::any_of(run.reports.begin(), run.reports.end(),
                                    [&](const LevelReport& r) { return r.scene == subject; });
        if (!analysed) continue;
        // The heading waits for the first entry, so nothing is printed when there is none to list.
        if (first) out << "\nExceptions that no longer cover a miss (remove them):\n";
        first = false;
        out << "  " << subject << '\n';
    }
}

Json AnalysisOutput::toJson(const AnalysisRun& run) {
    Json levels = Json::array();
    for (const LevelReport& r : run.reports) {
        Json level = {{"level", r.scene}, {"section", sectionName(r)}};
        // A failed level has only its name, section and error, so a reader of the JSON must look
        // for "error" before using the other keys.
        if (!r.error.empty()) {
            level["error"] = r.error;
            levels.push_back(level);
            continue;
        }
        // Starting from an explicit array makes a level without single wins show an empty list
        // rather than null.
        Json wins = Json::array();
        for (const auto& win : r.singleWins) wins.push_back({{"prop", win.prop}, {"time", win.time}});
        Json orders = Json::object();
        // r.orders runs parallel to ALL_ORDERS, so one index serves both; keying by name frees
        // readers from that sequence.
        for (std::size_t o = 0; o < ALL_ORDERS.size(); ++o)
            orders[orderName(ALL_ORDERS[o])] = outcome(r.orders[o]);
        const LossWaits& w = r.waits;
        Json missed = Json::array();
        for (const GoalMiss& m : run.misses)
            if (m.subject == r.scene) missed.push_back(m.goal);
        auto reason = run.exceptions.reason(r.scene);
        // Adds to the level and section keys set above. A missing recording, waits that were never
        // measured and an absent exception are written as null, so that they cannot be taken for a
        // zero or an empty reason.
        level.update({
            {"props", r.props},
            {"noTap", resultJson(r.noTap)},
            {"solution", r.solution ? resultJson(*r.solution) : Json()},
            {"solutionActions", r.solutionActions},
            {"fewestActions", r.fewestActions},
            {"fewestPlan", r.fewestPlan},
            {"singleActions",
             {{"moments", r.singleMoments},
              {"tried", r.props.size() * std::size_t(r.singleMoments)},
              {"wins", wins}}},
            {"orders", orders},
            {"randomPlans", {{"plans", r.randomPlans}, {"wins", r.randomWins}, {"rate", r.randomWinRate()}}},
            {"jitteredSolution",
             {{"samples", r.jitterSamples}, {"wins", r.jitterWins}, {"rate", r.jitterWinRate()}}},
            {"losingPlans",
             {{"plans", w.plans},
              {"toldByFailDetector", w.byDetector},
              {"toldByExplosion", w.byExplosion},
              {"notTold", w.never},
              {"medianWait", told(w) ? Json(w.median) : Json()},
              {"longestWait", told(w) ? Json(w.longest) : Json()},
              {"longestWaitPlan", told(w) ? Json(w.longestPlan) : Json()}}},
            {"goalsMissed", missed},
            {"excepted", reason ? Json(*reason) : Json()},
        });
        levels.push_back(level);
    }
    // Misses that belong to no single level are gathered here, since the level entries above hold
    // only those whose subject is their scene.
    Json others = Json::array();
    for (const GoalMiss& m : run.misses)
        if (m.subject == "catalogue" || m.subject.starts_with("section:"))
            others.push_back(
                {{"subject", m.subject},
                 {"goal", m.goal},
                 {"excepted",
                  run.exceptions.reason(m.subject) ? Json(*run.exceptions.reason(m.subject)) : Json()}});
    const AnalysisSamples& s = run.samples;
    // The sampling figures go along because win counts from runs with different samples or seeds
    // do not compare directly. The unexcused count at the end is the one that decides the exit
    // code under --check.
    return {{"samples",
             {{"mode", run.ci ? "ci" : "full"},
              {"gridStep", s.gridStep},
              {"gridEnd", s.gridEnd},
              {"randomPlans", s.randomPlans},
              {"randomWindow", s.randomWindow},
              {"jitterSamples", s.jitterSamples},
              {"jitter", s.jitter},
              {"seed", s.seed}}},
            {"levels", levels},
            {"sectionAndCatalogueGoalsMissed", others},
            {"unexcusedMisses", run.unexcused().size()}};
}
