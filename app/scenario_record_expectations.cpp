// Expectations on what the record kept of the trace: how often hub events, analytics events,
// reports and saves were seen, and whether some were seen in a given order.
#include "app/scenario_expectations.hpp"
#include "engine/core/error_policy.hpp"

namespace island {

namespace {

struct Asked {
  const char* nameMember;
  const char* contentMember;
};

// The members must agree with the table the record matches by, or messages would name something
// other than what was counted. A kind that is none of the three tested is treated as a report.
Asked askedBy(const std::string& kind) {
  if (kind == "saved") return {"key", "record"};
  if (kind == "analytics") return {"name", "params"};
  if (kind == "hub") return {"name", "args"};
  return {"name", "json"};
}

// What a count expectation asks for beyond the name, for messages: ` with ["Gold"]`.
std::string withWhat(const StepArgs& step, const Asked& asked) {
  std::string with;
  if (const engine::Json* wanted = step.find(asked.contentMember)) with = " with " + wanted->dump();
  if (step.has("flush"))
    with += std::string(" and flush ") + (step.boolean("flush", false) ? "true" : "false");
  return with;
}

}  // namespace

namespace expectations {

// With "count" the number must be exact, so a "count" of 0 demands that nothing matched. Without
// it one matching line is enough.
std::string counted(ScenarioSession& session, const StepArgs& step) {
  const std::string kind = step.string("expect");
  const Asked asked = askedBy(kind);
  const std::string name = step.string(asked.nameMember);
  if (step.has("flush") && kind != "analytics") {
    throw StepError("only analytics events have a \"flush\" flag");
  }
  step.boolean("flush", false);  // a flag that is not true or false is the step's fault
  // The runner registers each expectation before the first step runs, so a missing count here
  // means that this one was never registered.
  const std::optional<int> seen = session.record().count(step.json());
  if (!ISLAND_INVARIANT(seen.has_value())) return "the record did not watch this";
  const int count = *seen;
  if (step.has("count")) {
    const int expected = step.integer("count", 0);
    if (count != expected) {
      return "'" + name + "' was seen " + std::to_string(count) + " time(s), expected " +
             std::to_string(expected);
    }
    return {};
  }
  if (count > 0) return {};
  const std::string with = withWhat(step, asked);
  std::string problem = "'" + name + "' was never seen" + with;
  // The last line helps only when content was asked for: without it, a count of zero already means
  // that no line of this name came since the last clear.
  if (const engine::Json* last = session.record().lastOfName(step.json());
      last != nullptr && !with.empty()) {
    // A member that the last line does not have is printed as null.
    problem += "; last seen with " + last->value(asked.contentMember, engine::Json()).dump();
    if (kind == "analytics") problem += " and flush " + last->value("flush", engine::Json()).dump();
  }
  return problem;
}

std::string sequence(ScenarioSession& session, const StepArgs& step) {
  const engine::Json* of = step.find("of");
  if (of == nullptr || !of->is_array() || of->empty()) {
    throw StepError(
        "\"of\" must list the hub, analytics, report and saved expectations to see "
        "in order");
  }
  // The whole list is checked before any progress is looked at, so a badly written last step is
  // reported even while the first one is still awaited.
  for (std::size_t i = 0; i < of->size(); ++i) {
    const engine::Json& element = (*of)[i];
    // The record ignores "count" when it follows steps, so accepting it would promise a check that
    // is not made. To ask for two lines, list the step twice.
    if (!ScenarioRecord::counts(element) || element.contains("count")) {
      throw StepError("\"of\"[" + std::to_string(i) +
                      "] must be a hub, analytics, report or "
                      "saved expectation without \"count\", not " +
                      element.dump());
    }
    const StepArgs args(element);
    const Asked asked = askedBy(args.string("expect"));
    // The value is not used; reading it here brings up a complaint about a step's name before the
    // progress is judged.
    args.string(asked.nameMember);
  }
  const std::optional<std::size_t> progress = session.record().sequenceProgress(step.json());
  if (!ISLAND_INVARIANT(progress.has_value())) return "the record did not watch this";
  if (*progress == of->size()) return {};
  // The index is in range, because the record follows a sequence only when each element became a
  // step and the finished case has returned. With 3 elements and a progress of 1, the second
  // element is awaited.
  const engine::Json& next = (*of)[*progress];
  const StepArgs args(next);
  const Asked asked = askedBy(args.string("expect"));
  std::string problem = "seen " + std::to_string(*progress) + " of " + std::to_string(of->size()) +
                        " in order; waiting for " + args.string("expect") + " '" +
                        args.string(asked.nameMember) + "'" + withWhat(args, asked);
  // This line may have come too early. For the order A, B and the lines B, A the progress is 1, B
  // is awaited, and its last line is the one that came before A.
  if (const engine::Json* last = session.record().lastOfName(next)) {
    problem += "; its last line was " + last->dump();
  }
  return problem;
}

}  // namespace expectations

}  // namespace island
