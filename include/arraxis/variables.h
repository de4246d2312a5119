// The registry through which a development environment sees the variables of a running program.
#pragma once

#include <vector>

#include "arraxis/value.h"

#pragma GCC visibility push(default)
inline namespace arraxis {

// The named variables, a level for each active scope. They register themselves under error_debug_bit, and at level 0
// after ive_set_mode().
class variables_scope_t {
public:
    variables_scope_t();
    variables_scope_t(const variables_scope_t&) = delete;
    variables_scope_t& operator=(const variables_scope_t&) = delete;
    ~variables_scope_t();

    // Enter and leave the scope of a function, and leave them all.
    void begin();
    void end();
    void reset();

    // Registers the variable in the current level, in place of one of the same name.
    void Add(MObject* variable);

    // Removes the entry of the variable's name from the current level.
    void Delete(MObject* variable);

    // The current level, and the number of entries of a level.
    int get_depth() const { return depth; }
    int count_at(int level) const;
    int count_vars() const { return count_at(depth); }

    // The 0-based position of an entry, or -1.
    int find(const char* name, int level) const;
    int find(const char* name) const { return find(name, depth); }

    // The variable of that name, or null.
    MObject* get(const char* name, int level) const;
    MObject* get(const char* name) const { return get(name, depth); }

    // The name at a 0-based position of the current level, or "?".
    const char* var_name(int position) const;

    int depth = 0;

private:
    template <class T>
    friend class M;
    struct Entry;
    static constexpr int max_depth = 256;

    void enter(Entry entry, int level);

    std::vector<Entry> levels_[max_depth + 1];
    int refused_scopes_ = 0;  // calls of begin() past max_depth whose end() is still to come
};

extern variables_scope_t variables_scope;

// Reports the pending error and returns to level 0.
M<double> ive_cleanup();

extern "C" {

// From now on the values of the variables of level 0 outlive them, and pass to later variables of their names.
void ive_set_mode();

// The number of variables of the current level, and the name of one by its 0-based position.
int ive_count_vars();
const char* ive_var_name(int position);

// Displays a variable of the current level.
int ive_print(const char* name);
}

}  // namespace arraxis
#pragma GCC visibility pop
