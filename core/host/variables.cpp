/*
 * Keeps track of named variables, one list for each call level, so that they can be found and
 * displayed by name. begin() and end() must be paired and move the current level. In ive mode,
 * variables at level 0 leave a saved copy behind when they die, and a later variable of the same
 * name and type takes over its value. ive_cleanup closes the open levels and leaves level 0 alone.
 */
#include "arraxis/variables.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include "arraxis/console.h"
#include "core/report.h"

inline namespace arraxis {
namespace {

bool ive_mode = false;

// The value of a top-level variable that has died.
template <class T>
struct SavedCopy {
    // variable.name must not be null. name is declared before value, so it is built first and
    // destroyed last, and the pointer passed to setname stays valid as long as value lives.
    explicit SavedCopy(const M<T>& variable) : name(variable.name), value(variable) { value.setname(name.c_str()); }

    std::string name;
    M<T> value;
};

}  // namespace

struct variables_scope_t::Entry {
    MObject* variable;
    std::shared_ptr<void> saved_copy;  // owns the variable; null for one of the program's
};

// Made before, and so destroyed after, every static value.
[[gnu::init_priority(102)]] variables_scope_t variables_scope;

variables_scope_t::variables_scope_t() = default;
variables_scope_t::~variables_scope_t() = default;

void variables_scope_t::begin() {
    if (depth < max_depth) return void(++depth);
    // Refused calls are counted so that their matching end() calls do not close a real level.
    // After two refusals, the next two end() calls merely count down.
    ++refused_scopes_;
    report("Call stack too deep");
}

void variables_scope_t::end() {
    if (refused_scopes_ > 0) {
        --refused_scopes_;
    } else if (depth > 0) {
        // Clears the level being left and then steps down. Level 0 is never cleared here.
        levels_[depth--].clear();
    }
}

void variables_scope_t::reset() {
    while (depth > 0) end();
}

// Replaces an entry of the same name, so a level holds each name at most once. A saved copy in the
// old entry is let go.
void variables_scope_t::enter(Entry entry, int level) {
    const int position = find(entry.variable->name, level);
    (position < 0 ? levels_[level].emplace_back() : levels_[level][position]) = std::move(entry);
}

void variables_scope_t::Add(MObject* variable) {
    // A variable already found under its name at the current level is left as it is.
    if (!variable || !variable->name || get(variable->name) == variable) return;
    variable->flags |= registered_bit;
    enter({variable, nullptr}, depth);
}

void variables_scope_t::Delete(MObject* variable) {
    // Searches by name, not by address, and at the current level alone.
    const int position = variable ? find(variable->name) : -1;
    if (position >= 0) levels_[depth].erase(levels_[depth].begin() + position);
}

// Levels out of range count as empty, so find() and get() come back with -1 and null instead of
// reading outside levels_.
int variables_scope_t::count_at(int level) const {
    return level >= 0 && level <= max_depth ? static_cast<int>(levels_[level].size()) : 0;
}

int variables_scope_t::find(const char* name, int level) const {
    for (int position = 0; name && position < count_at(level); ++position) {
        const char* entry_name = levels_[level][position].variable->name;
        if (entry_name && std::strcmp(entry_name, name) == 0) return position;
    }
    return -1;
}

MObject* variables_scope_t::get(const char* name, int level) const {
    const int position = find(name, level);
    return position < 0 ? nullptr : levels_[level][position].variable;
}

const char* variables_scope_t::var_name(int position) const {
    return name_or_unknown(position >= 0 && position < count_vars() ? levels_[depth][position].variable->name
                                                                    : nullptr);
}

template <class T>
void M<T>::register_variable() {
    if (ive_mode && variables_scope.depth == 0) {
        flags |= ive_keep_bit;
        if (const int position = variables_scope.find(name); position >= 0) {
            const auto& [earlier, saved_copy] = variables_scope.levels_[0][position];
            // A value is taken over just from a saved copy, not from a variable still alive. The
            // cast gives null if the earlier one had another element type. This must come before
            // Add(), which replaces the entry and so may free the copy.
            if (const M* value = dynamic_cast<const M*>(earlier); value && saved_copy) *this = *value;
        }
    }
    // Outside ive mode, variables are registered only while the debug bit is set.
    if ((flags & ive_keep_bit) || (qv_default_error_flags & error_debug_bit)) variables_scope.Add(this);
}

template <class T>
void M<T>::unregister() {
    if ((flags & ive_keep_bit) && name) {
        // The entry points at the value inside the copy and shares ownership of the whole, which
        // keeps both alive. It takes the place of the dying variable's entry by name.
        const auto copy = std::make_shared<SavedCopy<T>>(*this);
        variables_scope.enter({&copy->value, copy}, 0);
    }
    // Removes what still points to this object at any open level, so no entry is left dangling.
    for (int level = 0; level <= variables_scope.depth; ++level) {
        std::erase_if(variables_scope.levels_[level], [this](const auto& entry) { return entry.variable == this; });
    }
}

// The template bodies are in this source file, so the element types used elsewhere must be
// instantiated here.
template void M<double>::register_variable();
template void M<double>::unregister();
template void M<M<double>>::register_variable();
template void M<M<double>>::unregister();

M<double> ive_cleanup() {
    error_lasterr();
    variables_scope.reset();
    return x_M;
}

void ive_set_mode() { ive_mode = true; }
int ive_count_vars() { return variables_scope.count_vars(); }
const char* ive_var_name(int position) { return variables_scope.var_name(position); }

// Looks at the current level. It returns 0 once the variable is displayed, otherwise the result of
// qv_printf.
int ive_print(const char* name) {
    MObject* variable = variables_scope.get(name);
    if (!variable) return qv_printf("Variable '%s' not found.\n", name_or_unknown(name));
    variable->display(1);
    return 0;
}

}  // namespace arraxis
