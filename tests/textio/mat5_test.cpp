/*
 * Checks the version 5 MAT format with files that save writes, files put together from bytes, and
 * files from SciPy. Small builders nest as the format does: subelement adds a tag and padding,
 * element wraps a whole matrix, and sparse_file puts a header before a sparse one. The header is
 * taken from a real save, and since it contains the time of writing, exact comparisons start
 * behind it at byte 128. Tests of damage overwrite single words at fixed offsets, so they depend
 * on the layout that these builders and save produce.
 */
#include "tests/textio/data_files.h"

namespace {

using Mat5 = FileTest;

const std::string no_data = "load: 'f.mat' could not read data set";
const std::string unknown_matrix = "load5: 'f.mat' unrecognized matrix type";

// Returns the bytes of out.mat after saving a renamed copy. If save refuses the value, these are
// the bytes of the save before, which the last test relies on.
std::string saved(Array x, const char* name = "A") {
    x.setname(name);
    save(TM("out"), &x);
    return read_file("out.mat");
}

std::string header() { return saved(1).substr(0, 128); }

std::string subelement(int type, std::string data) {
    // The tag has to be made before the padding, because it states the true length. Four bytes of
    // data give a tag with 4 and then fill (4 + 7) / 8 * 8 = 8 bytes, while empty data stays
    // empty.
    const std::string tag = words({type, static_cast<int>(data.size())});
    data.resize((data.size() + 7) / 8 * 8);
    return tag + data;
}

// The name is packed into two words: 0x10001 holds the length 1 and the type 1, and the letter
// takes the place of separate data. It matches the default name of saved, so the two can be
// compared directly.
std::string element(int flags, int nzmax, std::initializer_list<int> dims, const std::string& data) {
    return subelement(14, words({6, 8, flags, nzmax}) + subelement(5, words(dims)) + words({0x10001, 'A'}) + data);
}

// Builds a 3 by 2 matrix with row numbers counted from 0. The starts need one entry more than
// there are columns, three in a valid file, and column k owns the entries from starts[k] up to
// starts[k + 1].
std::string sparse_file(std::initializer_list<int> rows, std::initializer_list<int> starts,
                        std::initializer_list<double> values) {
    const std::string data = subelement(5, words(rows)) + subelement(5, words(starts)) + subelement(9, doubles(values));
    return header() + element(5, 1, {3, 2}, data);
}

TEST_F(Mat5, ValuesHaveTheirBytes) {
    const std::string text = header();
    EXPECT_TRUE(text.starts_with("TALVOR 4.0 MAT-file, Platform: PCWIN, Created on: "));
    // The text is checked on both sides of the date. From byte 74, 50 spaces and 4 bytes of
    // version and byte order reach exactly 128.
    EXPECT_EQ(text.substr(74), std::string(50, ' ') + "\0\1IM"s);

    const std::pair<Array, std::string> cases[] = {
        {counting({2, 3}), element(6, 0, {2, 3}, subelement(9, doubles({1, 2, 3, 4, 5, 6})))},
        {TM("\xe9"), element(4, 0, {1, 1}, subelement(4, bytes_of("e9ff")))},
        {nop_M, element(6, 0, {0, 0}, subelement(9, ""))},
        {spzeros(3, 2), sparse_file({0}, {0, 0, 0}, {}).substr(128)},
    };
    for (const auto& [x, bytes] : cases) EXPECT_EQ(saved(x).substr(128), bytes);
}

TEST_F(Mat5, EveryKindOfValueComesBack) {
    const Array z = random_matrix(3, 2, true), holes = matrix({{0, 1, 0}, {1, 0, 0}});
    for (const Array& x :
         {z, complex_array(1, 0), counting({1, 2, 1, 3}), mask(holes), text_rows({"a\xe9z", "\x80 \xff"}), TM(""),
          sparse(z), sparse(mask(holes)), spzeros(2, 5), sparse(nop_M), sparse(counting({2, 1, 2}))}) {
        // The lengths 0, 4, 5 and 8 cover names that fit into the packed form, one that needs its
        // own data with padding, and one that fills eight bytes exactly.
        for (const char* name : {"", "four", "five5", "eight888"}) EXPECT_TRUE(same_value(loaded(saved(x, name)), x));
    }
    EXPECT_EQ(take_warnings(), Messages{});
}

TEST_F(Mat5, ScipyAndMatdumpAreItsPeers) {
    Array ours[] = {named("z", complex_array(row({1, 2}), row({0, -3}))),
                    named("pages", counting({2, 1, 3})),
                    named("m", mask(row({0, 1}))),
                    named("s", sparse(complex_array(matrix({{0, 7}, {0, 0}}), eye(2)))),
                    named("none", spzeros(2, 3)),
                    named("t", text_rows({"ab", "cd"}))};
    save(TM("ours"), ours, ours + 1, ours + 2, ours + 3, ours + 4, ours + 5);
    const std::string dump = command_output("matdump -d ours.mat");
    for (const char* part : {"2 + -3i", "(1,2)  7 + 0i", "pages(:,:,2)", "cd"})
        EXPECT_NE(dump.find(part), dump.npos) << dump;
    run_python(R"(
v = io.loadmat('ours.mat')
assert v['z'].tolist() == [[1, 2 - 3j]] and v['pages'].tolist() == [[[1, 3, 5]], [[2, 4, 6]]]
assert v['s'].toarray().tolist() == [[1j, 7], [0, 1j]] and v['none'].shape == (2, 3) and v['none'].nnz == 0
assert v['t'].tolist() == ['ab', 'cd'] and ('m', (1, 2), 'logical') in io.whosmat('ours.mat')
io.savemat('theirs.mat', dict(z=v['z'], pages=v['pages'], m=v['m'] > 0, s=v['s'], none=v['none'], b=np.uint8([[0, 255]])))
)");
    Array theirs[6];
    load(TM("theirs"), theirs, theirs + 1, theirs + 2, theirs + 3, theirs + 4, theirs + 5);
    // The Python script leaves out the text and writes b in its place, so only the first five
    // variables have a counterpart.
    for (int k = 0; k < 5; ++k) EXPECT_TRUE(same_value(theirs[k], ours[k])) << ours[k].getname();
    // The stored bytes 0 and 255 are expected to load one higher.
    EXPECT_ARRAY_EQ(theirs[5], row({1, 256}));
}

TEST_F(Mat5, WhatIsNotSupportedIsReported) {
    run_python(R"(
io.savemat('f.mat', dict(c=np.array([1.0, 'x'], dtype=object), s={'a': 1.0}, f=np.float32(1), last=5.0))
io.savemat('packed.mat', dict(x=1.0), do_compression=True)
io.savemat('five.mat', dict(x=np.ones((1, 1, 1, 1, 2))))
)");
    // Each target receives the variable at its position. Messages for the first three must not
    // stop the reading, so last still gets its 5.
    Array c, s, f = 1, last;
    load(TM("f"), &c, &s, &f, &last);
    EXPECT_TEXT(c, "load5: 'f.mat' skipped cell array.");
    EXPECT_TEXT(s, "load5: 'f.mat' skipped structure.");
    EXPECT_ARRAY_EQ(Array((BR(f), last)), row({1, 5}));
    EXPECT_EQ(take_errors(), (Messages{unknown_matrix}));
    // The matrix type is a supported one here, and only the type of the data inside it is unknown.
    write_file("f.mat", header() + element(6, 0, {1, 1}, subelement(8, "")));
    EXPECT_REPORTS(load(TM("f"), &f), "loadsave5: unknown data format in 'f.mat', variable 'A'");
    EXPECT_REPORTS(loaded(read_file("packed.mat")), unknown_matrix);
    EXPECT_REPORTS(loaded(read_file("five.mat")),
                   "load5: Can not read matrix from file 'f.mat' which has more then 4 dimensions.");
}

TEST_F(Mat5, UnicodeTextLoadsAsItsCodePoints) {
    run_python(R"(
io.savemat('theirs.mat', dict(name='h\u00e9llo\u20ac\U0001f600', x=np.array([[1.0, 2.0]]), t=np.array(['ab', 'cd'])))
)");
    Array name, x, t;
    load(TM("theirs"), &name, &x, &t);
    EXPECT_TEXT(name, row({'h', 0xe9, 'l', 'l', 'o', 0x20ac, 0x1f600}));
    EXPECT_ARRAY_EQ(x, row({1, 2}));
    EXPECT_TEXT(t, text_rows({"ab", "cd"}));

    // A unit that begins no well-formed sequence stands for itself.
    const std::pair<std::string, Array> cases[] = {
        {subelement(16, "a\xc3\xa9\xf0\x9f\x98\x80"), row({'a', 0xe9, 0x1f600})},
        {subelement(16, "\xff\xc3("), row({0xff, 0xc3, '('})},
        {subelement(16, "\xc0\xaf\xed"), row({0xc0, 0xaf, 0xed})},
        {subelement(16, "\xed\xa0\x80"), row({0xed, 0xa0, 0x80})},
        {subelement(17, bytes_of("6100 3dd8 00de 00dc")), row({'a', 0x1f600, 0xdc00})},
        {subelement(18, words({0x1f600, 'a', 0x110000})), row({0x1f600, 'a', 0x110000})},
    };
    // The pair d83d and de00 joins to 0x10000 + 0x3d * 0x400 + 0x200 = 0x1f600, while the dc00
    // after it has no partner and stays. Overlong forms and encoded surrogates are kept byte by
    // byte, so c0 af gives two characters.
    for (const auto& [data, expected] : cases) {
        EXPECT_TEXT(loaded(header() + element(4, 0, {1, 3}, data)), expected) << testing::PrintToString(data);
    }
    EXPECT_EQ(take_warnings(), Messages{});
    // The dimensions count characters after decoding. These three bytes make only two characters,
    // too few for a 1 by 3 text.
    EXPECT_REPORTS(loaded(header() + element(4, 0, {1, 3}, subelement(16, "a\xc3\xa9"))), no_data);
}

TEST_F(Mat5, OtherWritersFormsLoad) {
    // The mark at the end of the header is turned round to MI, and all words follow that order.
    // The real part is a packed 16-bit integer and the imaginary part a double, so each part has
    // to be converted by its own type.
    const std::string big_endian =
        header().substr(0, 124) + "\1\0MI"s +
        bytes_of(
            "0000000e 00000040 00000006 00000008 00000806 00000000 00000005 00000008 00000001 00000001"
            "00010001 41000000 00020003 01020000 00000009 00000008 c000000000000000");
    EXPECT_ARRAY_EQ(loaded(big_endian), complex_array(258, -2));
    // A single dimension is read as a column, and the byte ff is signed and gives -1.
    EXPECT_ARRAY_EQ(loaded(header() + element(6, 0, {2}, subelement(1, "\1\xff"))), column({1, -1}));

    // Column 0 owns the first two entries, given in falling row order. Column 1 owns the next
    // three: 4 and 5 share a row and add up to 9, and the stored 0 is dropped. The sixth entry
    // lies beyond the last start, so its bad row number does no harm. Three nonzeros remain.
    const Array unsorted = loaded(sparse_file({2, 0, 1, 1, 0, -5}, {0, 2, 5}, {3, 1, 4, 5, 0, 9}));
    EXPECT_ARRAY_EQ(unsorted, matrix({{1, 0}, {0, 9}, {3, 0}}));
    EXPECT_EQ(unsorted.getnnz(), 3);
    EXPECT_EQ(take_warnings(), Messages{});
}

TEST_F(Mat5, NamesAndSurplusDataDrawWarnings) {
    const std::string long_name = "%n%s" + std::string(296, 'n');
    // A second variable follows directly after the saved file. Its size is 1 by 1 but it holds two
    // doubles, so 8 is kept and the 9 draws the warning.
    write_file("f.mat", saved(7, long_name.c_str()) + element(6, 0, {1, 1}, subelement(9, doubles({8, 9}))));
    Array x("x", 0, 0), y, beyond = 1;
    load(TM("f"), &x, &y, &beyond);
    EXPECT_ARRAY_EQ(Array((BR(x), y, beyond)), row({7, 8}));
    EXPECT_EQ(take_warnings(),
              (Messages{"load5: name field is too long in file 'f.mat'",
                        "load5: 'f.mat': variable named '" + long_name.substr(0, 255) + "' loaded into 'x'",
                        "load5: 'f.mat' holds more data than the dimensions allow"}));
}

TEST_F(Mat5, DamagedFilesAreRefused) {
    // The six letters of this name do not fit the packed form, so the dense file has its data
    // eight bytes further on than a file named A. The offsets below allow for that.
    const std::string dense = saved(counting({2, 3}), "matrix"), sparse = sparse_file({0}, {0, 1, 1}, {5});
    // These break one rule each: starts that do not begin at 0, that fall, or that claim more
    // entries than there are rows, a row number outside 0 to 2, a start or value missing, and data
    // of 40 bytes for six doubles. The last is followed by a good file, so its bytes do not run
    // out.
    std::vector<std::string> files = {sparse_file({0}, {1, 1, 1}, {5}),    sparse_file({0}, {0, 2, 1}, {5}),
                                      sparse_file({0}, {0, 1, 2}, {5, 6}), sparse_file({3}, {0, 1, 1}, {5}),
                                      sparse_file({-1}, {0, 1, 1}, {5}),   sparse_file({0}, {0, 1}, {5}),
                                      sparse_file({0}, {0, 1, 1}, {}),     with_word(dense, 188, 40) + dense};
    for (const int word : {-1, INT_MIN, INT_MAX, 1 << 30}) {
        // In the dense file these words are the size of the whole element, the two dimensions, the
        // length of the name and the size of the data. In the sparse one they are the room for
        // nonzeros, the two dimensions and the sizes of the row numbers and the starts.
        for (const int offset : {132, 160, 164, 172, 188}) files.push_back(with_word(dense, offset, word));
        for (const int offset : {148, 160, 164, 180, 196}) files.push_back(with_word(sparse, offset, word));
    }
    for (const std::string& bytes : files) {
        // The distance from the first string is the index of the file that failed.
        EXPECT_REPORTS(EXPECT_ARRAY_EQ(loaded(bytes), nop_M), no_data) << &bytes - files.data();
    }
    EXPECT_REPORTS(loaded(sparse_file({0}, {0, 0, -1}, {})),
                   "load5: 'f.mat' contained sparse matrix with negative nnz");
    // Byte 162 lies within the first dimension and byte 178 within the name, so each cut meets a
    // different message.
    EXPECT_REPORTS(loaded(dense.substr(0, 162)), "loadv5: file 'f.mat' ended prematurely.");
    EXPECT_REPORTS(loaded(dense.substr(0, 178)), "load5: could not read matrix name in file 'f.mat'");
    for (const std::string& bytes : {dense, sparse}) expect_every_cut_reported(bytes, 128);
}

TEST_F(Mat5, AnElementBeyondTwoGigabytesIsNotWritten) {
    const std::string before = saved(1);
    // The matrix has no nonzeros, but its 1e9 + 1 column starts of 4 bytes each need about 4e9
    // bytes, more than a signed 32-bit size can state. The old file has to survive the refusal.
    EXPECT_REPORTS(EXPECT_EQ(saved(spzeros(1, 1e9)), before), "load: 'out.mat' could not write data set");
}

}  // namespace
