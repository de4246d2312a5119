/*
 * Checks the older MAT format byte by byte, in both directions and against other programs. The
 * tests build a file from five header words, a name and columns of doubles, then compare it with
 * what saveV4 writes or feed it to loaded. In those headers the words are the type, the rows, the
 * columns, a flag for an imaginary part and the length of the name. Damaged files are made by
 * changing one of these words or by cutting the bytes short.
 */
#include "tests/textio/data_files.h"

namespace {

using Mat4 = FileTest;

// The s suffix keeps the closing zero, which the name length of 2 in the headers counts.
const std::string name = "x\0"s;
const std::string no_real_part = "load4: 'f.mat' could not read real part";

// The argument is a copy, so naming it leaves the caller's value alone. When saveV4 refuses a
// value, the result is what an earlier call left in out.mat.
std::string saved(Array x) {
    x.setname("x");
    saveV4(TM("out"), &x);
    return read_file("out.mat");
}

TEST_F(Mat4, ValuesHaveTheirBytesAndComeBack) {
    const Array z = complex_array(row({1, 2}), row({3, 4}));
    // A sparse matrix is stored as columns of row numbers, column numbers and values, with a last
    // row for the size. The 2 by 3 matrix with 5 at (2,1) thus gives the rows (2,1,5) and (2,3,0),
    // written column by column. A complex one has a fourth column.
    const std::pair<Array, std::string> cases[] = {
        {z, words({0, 1, 2, 1, 2}) + name + doubles({1, 2, 3, 4})},
        {TM("a"), words({1, 1, 1, 0, 2}) + name + doubles({97})},
        {mask(column({0, 1})), words({0, 2, 1, 0, 2}) + name + doubles({0, 1})},
        {nop_M, words({0, 0, 0, 0, 2}) + name},
        {sparse(matrix({{0, 0, 0}, {5, 0, 0}})), words({2, 2, 3, 0, 2}) + name + doubles({2, 2, 1, 3, 5, 0})},
        {sparse(z), words({2, 3, 4, 0, 2}) + name + doubles({1, 1, 1, 1, 2, 2, 1, 2, 0, 3, 4, 0})},
        {sparse(nop_M), words({2, 1, 3, 0, 2}) + name + doubles({0, 0, 0})},
    };
    // The same bytes serve as expected output and as input, so writer and reader cannot share a
    // mistake unnoticed.
    for (const auto& [x, bytes] : cases) {
        EXPECT_EQ(saved(x), bytes);
        EXPECT_TRUE(same_value(loaded(bytes), x));
    }
    // An imaginary part that is zero throughout is not stored, and neither is the text mark of a
    // sparse matrix.
    EXPECT_EQ(saved(complex_array(2, 0)), saved(2));
    EXPECT_EQ(saved(setstr(speye(2))), saved(speye(2)));
    // The refused save has to leave this file in place, which saved then reads again.
    const std::string before = saved(2);
    EXPECT_REPORTS(EXPECT_EQ(saved(counting({1, 1, 2})), before),
                   "save: matrix 'x' has more than two dimensions and can not be saved in 4.0 format");
}

TEST_F(Mat4, ScipyAndMatdumpAreItsPeers) {
    // Counting down the columns puts 3 in the first row and second column, where the imaginary
    // part is 1. This gives the 3 + 1i looked for in the dump.
    Array z = named("z", complex_array(counting({2, 2}), matrix({{0, 1}, {0, 0}})));
    Array s = named("s", sparse(matrix({{0, 7}, {0, 0}}))), t = named("t", text_rows({"ab", "cd"}));
    saveV4(TM("ours"), &z, &s, &t);
    EXPECT_NE(command_output("matdump -d ours.mat z").find("3 + 1i"), std::string::npos);
    run_python(R"(
v = io.loadmat('ours.mat')
assert v['z'].tolist() == [[1, 3 + 1j], [2, 4]] and v['s'].toarray().tolist() == [[0, 7], [0, 0]]
assert v['t'].tolist() == ['ab', 'cd']
io.savemat('theirs.mat', dict(z=v['z'], s=v['s'], t=v['t'], n=np.int16([[-3, 4]]), f=np.float32(0.5)), format='4')
)");
    // Variables are handed out by position, so the targets follow the order of the Python
    // dictionary. The 16-bit integers and the single-precision number have to arrive as ordinary
    // values.
    Array their_z, their_s, their_t, n, f;
    load(TM("theirs"), &their_z, &their_s, &their_t, &n, &f);
    EXPECT_TRUE(same_value(their_z, z));
    EXPECT_TRUE(same_value(their_s, s));
    EXPECT_TRUE(same_value(their_t, t));
    EXPECT_TRUE(same_value(n, row({-3, 4})));
    EXPECT_TRUE(same_value(f, 0.5));
}

TEST_F(Mat4, BigEndianFilesLoad) {
    // The high byte comes first in these files, so the 0102 in the second one is 258, not 513.
    EXPECT_ARRAY_EQ(loaded(bytes_of("000003e8 00000001 00000001 00000000 00000002 7800 400921fb54442d18")), pi);
    EXPECT_ARRAY_EQ(loaded(bytes_of("00000406 00000001 00000001 00000001 00000002 7800 0102 ffff")),
                    complex_array(258, -1));
}

TEST_F(Mat4, NamesOnlyDrawWarnings) {
    // The name has 4 + 296 = 300 characters, fills its field without a closing zero, and is cut to
    // 255 in the warning. Its percent signs must appear there as plain characters.
    const std::string long_name = "%n%s" + std::string(296, 'n');
    write_file("f.mat", words({100, 1, 1, 0, 300}) + long_name + doubles({7}));
    Array x("x", 0, 0), beyond = 1, untouched = 2;
    load(TM("f"), &x, &beyond, &untouched);
    // The first target beyond the last variable becomes empty and drops out of the row, while
    // later ones keep their values.
    EXPECT_ARRAY_EQ(Array((BR(x), beyond, untouched)), row({7, 2}));
    EXPECT_EQ(take_warnings(),
              (Messages{"load4: 'f.mat' O not zero", "load4: name field is too long in file 'f.mat'",
                        "load4 'f.mat': variable named '" + long_name.substr(0, 255) + "' loaded into 'x'"}));
}

TEST_F(Mat4, DamagedFilesAreRefused) {
    const std::string data = name + doubles({1, 2});
    const auto list = [](std::initializer_list<double> values) {
        return words({2, 2, 3, 0, 2}) + name + doubles(values);
    };
    // Several sizes are chosen to defeat a careless product: -1 times -2 is a plausible 2, and
    // 65536 times 65536 wraps to 0 in 32 bits. The sparse lists hold a row 3 in a matrix of 2
    // rows, a fraction, a NaN, and a size of 1e5 by 1e5, whose element count exceeds an int.
    const std::pair<std::string, std::string> cases[] = {
        {words({2000, 1, 2, 0, 2}) + data, "load4: 'f.mat' no conversion from this"},
        {words({-10, 1, 2, 0, 2}) + data, "load4: 'f.mat' no conversion from this"},
        {"\x89PNG\r\n\x1a\n" + data, "load4: 'f.mat' no conversion from this"},
        {words({3, 1, 2, 0, 2}) + data, "load4: 'f.mat' unknown matrix type"},
        {words({0, 1, 2, 0, -2}) + data, "load4: 'f.mat' could not read matrix name"},
        {words({0, 1, 2, 0, INT_MAX}) + data, "load4: 'f.mat' could not read matrix name"},
        {words({0, 1, 2, 1, 2}) + data, "load4: 'f.mat' could not read imag part"},
        {words({0, -1, -2, 0, 2}) + data, no_real_part},
        {words({0, 65536, 65536, 0, 2}) + data, no_real_part},
        {words({0, 1, INT_MAX, 0, 2}) + data, no_real_part},
        {words({2, 1, 2, 0, 2}) + data, "spconvert: matrix '?' must have 3 or 4 columns"},
        {list({3, 2, 1, 2, 5, 0}), no_real_part},
        {list({1.5, 2, 1, 2, 5, 0}), no_real_part},
        {list({1, NAN, 1, 2, 5, 0}), no_real_part},
        {list({1, 1e5, 1, 1e5, 5, 0}), no_real_part},
    };
    for (const auto& test : cases) EXPECT_REPORTS(EXPECT_ARRAY_EQ(loaded(test.first), nop_M), test.second);
    // The variable starts at byte 0 here, so every cut falls inside it.
    expect_every_cut_reported(saved(complex_array(1, 2)), 0);
}

}  // namespace
