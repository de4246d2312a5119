// What every value has: its name, its flags and its shared storage.
#pragma once

#pragma GCC visibility push(default)
inline namespace arraxis {

template <class T>
class M;

// Separates the inputs of a call from its outputs: qr(a, i_o, q, r).
struct i_o_t {};
extern i_o_t i_o;

// Constructs a static value without touching it; create() gives it its contents later.
struct global_M_t {};
extern global_M_t global_M;

// Non-zero once several threads may be running; see qv_set_MT.
extern int multi_threaded;

// The bits of a value's flags.
enum : unsigned {
    str_bit = 1,           // the elements are character codes
    sparse_bit = 2,        // only some elements are stored
    logical_bit = 4,       // as a subscript, the value is a mask
    debug_scalar_bit = 8,  // has only ever been used as a real scalar
    ive_keep_bit = 16,     // an interactive host keeps the value when the variable dies
    registered_bit = 32,   // variables_scope may point at this very object
};

// The trailer of the storage that the copies of a value share.
struct data_block_t {
    int references;
    int slot_bytes;  // for each element: real part, imaginary part and position, as far as they are stored

    static bool threads_active() { return __builtin_expect(__atomic_load_n(&multi_threaded, __ATOMIC_RELAXED), 0); }
    [[gnu::always_inline]] bool shared() const { return __atomic_load_n(&references, __ATOMIC_ACQUIRE) > 1; }
    void add_owner() { threads_active() ? __atomic_add_fetch(&references, 1, __ATOMIC_RELAXED) : ++references; }

    // Returns whether that was the last owner.
    bool remove_owner() {
        return (threads_active() ? __atomic_sub_fetch(&references, 1, __ATOMIC_ACQ_REL) : --references) == 0;
    }
};

// The base of numeric and cell arrays.
class MObject {
public:
    virtual const char* classname() const { return "MObject"; }

    // Prints the name, a summary and the contents; the argument is ignored.
    virtual void display(int = 0) = 0;

    // The variable's name, which the object does not own; null for a temporary.
    const char* getname() const { return name; }
    void setname(const char* text) { name = text; }

    // Compares pointers, not texts: this is how the markers c_p, semi, x_M and l_M are recognised.
    int issamename(const char* text) const { return name == text; }

    const char* name;
    mutable unsigned flags;

protected:
    MObject() {}
    MObject(const char* variable, unsigned bits) : name(variable), flags(bits) {}
    ~MObject() = default;
};

// Reports the message and ends the process with status 1, even when the error hook returns.
[[noreturn]] void fatal_error(const char* message);

}  // namespace arraxis
#pragma GCC visibility pop
