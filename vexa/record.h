// The record in which property values travel to and from the graphics engine.
#pragma once

#pragma GCC visibility push(default)

// A real array of up to four dimensions with a text flag. Records never share their elements.
// Misuse is reported through the engine's error handler.
struct miniM {
    int ndims = 2;               // -1 once released
    int dims[4] = {0, 0, 1, 1};  // the extents beyond ndims are 1
    int isstr = 0;               // non-zero when the elements are character codes
    double* data = nullptr;      // size() + 1 doubles in column-major order; null when empty or out of memory

    miniM() = default;
    // A record of the given shape, whose elements are undefined.
    miniM(int dimensions, const int* extents, bool is_text);
    // A row of the given numbers.
    miniM(double a);
    miniM(double a, double b);
    miniM(double a, double b, double c);
    miniM(int a, int b, int c) : miniM(1.0 * a, 1.0 * b, 1.0 * c) {}  // else a 0 would pass for the extents
    miniM(double a, double b, double c, double d);
    // A row of the text's bytes, taken as signed values.
    miniM(const char* text);

    miniM(const miniM& other);
    miniM(miniM&& other) noexcept;
    miniM& operator=(const miniM& other);
    miniM& operator=(miniM&& other) noexcept;
    ~miniM() { release(); }

    // Frees the elements ahead of the destructor.
    void release();

    int rows() const { return dims[0]; }
    int cols() const { return dims[1]; }
    // The number of elements, or the extent of dimension 1 to 4.
    int size() const { return data ? dims[0] * dims[1] * dims[2] * dims[3] : 0; }
    int size(int dim) const;

    // The address of the element at a 0-based offset, which may be size().
    double* addr(int offset = 0) const;
    // The element at 1-based subscripts.
    double& r(int k) const;
    double& r(int row, int col) const;
    double& r(int row, int col, int page) const;

    // Writes a row of a text, or the first number of a numeric row, into a buffer of cap bytes.
    void to_string(int row, char* buf, int cap) const;
    // The same for the first row, if there is one.
    void to_string(char* buf, int cap) const;

    // Reports an error and ends the process: use std::addressof.
    miniM* operator&();
};

#pragma GCC visibility pop
