/*
 * Carries out an assignment and remembers what can be reused when the same line runs again.
 * RecordAssignment does the first run and fills the plan; AssignWithPlan does later runs from it,
 * with a fixed value, a recorded integer program or a fresh evaluation. Whether a value is fixed
 * is judged by g_stateReads staying the same across its evaluation. A failure that read no state
 * is kept in the plan as well and returned at once from then on.
 */
#include "interp/assign_plan.h"

#include <cstring>

#include "interp/atoms.h"
#include "interp/expressions.h"
#include "interp/int_arith.h"
#include "interp/scan.h"

namespace tavrin {

namespace {

// The element flag is masked off, so a plain variable and an array element of the same type pass
// alike.
bool IsNumberTarget(const AssignmentPlan& plan) {
    std::int16_t base = static_cast<std::int16_t>(plan.kind & ~VAR_ELEMENT);
    return base == VAR_INTEGER || base == VAR_LONG;
}

void Store(const AssignmentPlan& plan, std::int32_t value) {
    if (plan.integer)
        *plan.integer = static_cast<std::int16_t>(value);
    else if (plan.longValue)
        *plan.longValue = value;
}

StatusCode StoreNumber(const AssignmentPlan& plan, const IntResult& e) {
    if (!ScanOk(e.result)) return e.result;
    if (plan.kind == VAR_INTEGER || plan.kind == (VAR_INTEGER | VAR_ELEMENT)) {
        // The width of the result decides, not its value; a long target skips this test and takes
        // either width.
        if (e.width != WIDTH_16) return ERR_OVERFLOW;
    }
    Store(plan, e.value);
    return STATUS_ASSIGNED;
}

// Where StoreNumberVariable and StoreStringVariable would put a value of the target.
void FindTarget(AssignmentPlan& plan) {
    plan.integer = IntegerSlot(plan.kind, plan.index);
    plan.longValue = LongSlot(plan.kind, plan.index);
    // The index is checked before an address in the string tables is formed.
    if (!VariableInRange(plan.kind, plan.index)) return;
    if (plan.kind == VAR_STRING) plan.string = &g_vars.strings[plan.index];
    if (plan.kind == (VAR_STRING | VAR_ELEMENT)) plan.string = &g_vars.stringArray[plan.index];
}

// The value's text passes through the scratch buffer, as every string result does.
StatusCode StoreText(const AssignmentPlan& plan, const char* value, std::size_t length,
                     const std::uint32_t* hash) {
    // The extra byte is the terminator, so value[length] must be 0.
    std::memcpy(g_scratch, value, length + 1);
    std::string_view text(value, length);
    StatusCode st = hash ? StoreStringVariable(plan.kind, plan.index, text, *hash)
                         : StoreStringVariable(plan.kind, plan.index, text);
    return st == STATUS_OK ? STATUS_ASSIGNED : st;
}

// Evaluates the value again, keeping its program once one can be recorded.
IntResult EvaluateNumber(const char* rhs, AssignmentPlan& plan) {
    if (!plan.tryProgram) return EvalIntegerExpression(rhs);
    IntProgram program;
    IntResult e = EvalIntegerExpression(rhs, program);
    // A complete program whose run failed is not kept: how stays at Evaluate and the next run
    // tries to record again.
    if (program.complete && ScanOk(e.result)) {
        plan.program = std::move(program);
        plan.how = AssignmentPlan::Value::Program;
    } else if (program.impossible) {
        plan.tryProgram = false;
    }
    return e;
}

} // namespace

// Assigns as well as records, so the caller must not run AssignWithPlan for this same pass. Here
// how is set only for Fixed and Program; otherwise it keeps the value the plan came in with.
StatusCode RecordAssignment(const char* text, const VariableRef& ref, AssignmentPlan& plan) {
    plan.kind = ref.kind;
    plan.index = ref.index;
    FindTarget(plan);
    ScanResult eq = FindEqualSign(text);
    if (eq == SCAN_END) return plan.status = ERR_EXPECTED_EQUAL;
    ScanResult s = SkipBlanks(text + eq + 1);
    if (s == SCAN_END) return plan.status = ERR_INVALID_EQUATION;
    // Kept as an offset, not a pointer, and applied to the text given to AssignWithPlan, which
    // must therefore have the same layout. For " = 5", eq is 1 and s is 1, so value is 3.
    plan.value = eq + 1 + s;
    const char* rhs = text + plan.value;
    std::int16_t base = static_cast<std::int16_t>(ref.kind & ~VAR_ELEMENT);

    if (base == VAR_INTEGER || base == VAR_LONG) {
        std::uint32_t reads = g_stateReads;
        IntProgram program;
        IntResult e = EvalIntegerExpression(rhs, program);
        if (reads == g_stateReads) {
            // Numbers only: the same outcome every time.
            StatusCode st = StoreNumber(plan, e);
            if (st == STATUS_ASSIGNED) {
                plan.how = AssignmentPlan::Value::Fixed;
                plan.number = e.value;
            } else {
                plan.status = st;
            }
            return st;
        }
        if (program.complete && ScanOk(e.result)) {
            plan.program = std::move(program);
            plan.how = AssignmentPlan::Value::Program;
        } else {
            // This result depended on state, so an error here is returned but not stored in
            // plan.status: the next run may succeed.
            plan.tryProgram = !program.impossible;
        }
        return StoreNumber(plan, e);
    }

    if (base == VAR_STRING) {
        std::uint32_t reads = g_stateReads;
        char value[MAX_LINE + 1];
        ScanResult r = EvalStringExpression(rhs, value);
        bool fixed = reads == g_stateReads;
        if (!ScanOk(r)) {
            if (fixed) plan.status = r;
            return r;
        }
        std::size_t length = std::strlen(value);
        if (!fixed) return StoreText(plan, value, length, nullptr);
        plan.how = AssignmentPlan::Value::Fixed;
        plan.text.assign(value, length);
        // Hashed once here, so later stores of the fixed text can pass the hash along.
        plan.hash = AtomTable::Hash(plan.text);
        return StoreText(plan, plan.text.c_str(), length, &plan.hash);
    }

    return plan.status = ERR_PARAMETER;
}

StatusCode AssignWithPlan(const char* text, AssignmentPlan& plan) {
    if (plan.status) return plan.status;
    const char* rhs = text + plan.value;
    if (IsNumberTarget(plan)) {
        switch (plan.how) {
        case AssignmentPlan::Value::Fixed:
            // No width test is needed: RecordAssignment chose Fixed only after StoreNumber had
            // accepted this same number.
            Store(plan, plan.number);
            return STATUS_ASSIGNED;
        case AssignmentPlan::Value::Program:
            // The program reads current values, so its result can fail or be too wide on any run
            // and is checked again.
            return StoreNumber(plan, RunProgram(plan.program));
        case AssignmentPlan::Value::Evaluate:
            break;
        }
        return StoreNumber(plan, EvaluateNumber(rhs, plan));
    }
    if (plan.how == AssignmentPlan::Value::Fixed) {
        // The variable holds this very text already: AddAtom would find its entry and dropping
        // the old reference would take that reference back, so nothing changes.
        if (plan.string && Atoms().HoldsExactly(*plan.string, plan.text)) return STATUS_ASSIGNED;
        return StoreText(plan, plan.text.c_str(), plan.text.size(), &plan.hash);
    }
    // Text that depends on state has no recorded form and is evaluated on each run.
    char value[MAX_LINE + 1];
    ScanResult r = EvalStringExpression(rhs, value);
    if (!ScanOk(r)) return r;
    return StoreText(plan, value, std::strlen(value), nullptr);
}

} // namespace tavrin
