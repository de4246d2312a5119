/*
 * Checks how load and save find their files, what happens to their targets, and how numbers pass
 * through text files. Values make the round trip through real files, and loaded, from the shared
 * header, writes given bytes to f.mat and reads them back. It starts its target at 99, so an
 * expected 99 means that a failed load left the target alone.
 */
#include <filesystem>

#include "tests/textio/data_files.h"

namespace {

using LoadAndSave = FileTest;

TEST_F(LoadAndSave, TheExactNameIsTriedBeforeTheExtension) {
    // This creates data.mat, so loadif, which takes the name as it stands, finds nothing and gives
    // 0.
    Array x = 1;
    save(TM("data"), &x);
    EXPECT_EQ(loadif("data", &x), 0);
    // A directory now bears the exact name, and load has to pass over it and go on to data.mat.
    std::filesystem::create_directory("data");
    x = 0;
    load(TM("data"), &x);
    EXPECT_ARRAY_EQ(x, 1);

    std::filesystem::remove("data");
    // The two files hold different values, 2 here and 1 in data.mat, so the result tells which one
    // was read.
    write_file("data", "2");
    EXPECT_EQ(loadif("data", &x), 1);
    EXPECT_ARRAY_EQ(x, 2);
    EXPECT_FAILS(load(TM("missing"), &x), "load: missing.mat not found");
    // A name with a dot in it gets no extension, as the message shows.
    EXPECT_FAILS(load(TM("./missing"), &x), "load: ./missing not found");
    EXPECT_FAILS(loadascii(TM("."), &x), "loadascii: . not found");
    EXPECT_ARRAY_EQ(x, 2);
}

TEST_F(LoadAndSave, LoadingLeavesCopiesOfTheTargetAlone) {
    Array x = row({1, 2}), y = row({3, 4});
    const Array copy = y;
    // The null pointer ends the list, so only x is saved.
    save(TM("f"), &x, nullptr, &y);
    load(TM("f"), &y, &x);
    // y received the saved 1 and 2, x found no second variable and became empty, and copy kept 3
    // and 4. Joined, they give four numbers.
    EXPECT_ARRAY_EQ(Array((BR(x), y, copy)), row({1, 2, 3, 4}));
}

TEST_F(LoadAndSave, FailedWritesAreReported) {
    // The link opens without trouble but nothing can be stored behind it. A small value fails when
    // the buffer is written out, so it gives the closing message alone.
    std::filesystem::create_symlink("/dev/full", "full.mat");
    Array x = 1;
    EXPECT_FAILS(save(TM("full"), &x), "could not write full.mat");
    EXPECT_FAILS(saveV4(TM("full"), &x), "could not write full.mat");
    EXPECT_FAILS(saveascii(TM("full.mat"), &x), "could not write full.mat");
    EXPECT_FAILS(save(TM("no/f"), &x), "save: no/f.mat could not be created");
    EXPECT_FAILS(saveascii(TM("no/f"), &x), "could not write no/f");
    // Linux file systems commonly allow 255 bytes in a name, so 300 cannot be created.
    const std::string too_long(300, 'n');
    EXPECT_FAILS(save(TM(too_long.c_str()), &x), "save: " + too_long + ".mat could not be created");
    EXPECT_FAILS(saveascii(TM(too_long.c_str()), &x), "could not write " + too_long);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator("."), {}), 1);  // full.mat alone

    // The larger value overflows the buffer, so each call reports the failed part and then the
    // file as a whole.
    x = zeros(100);
    save(TM("full"), &x);
    saveV4(TM("full"), &x);
    EXPECT_EQ(take_errors(), (Messages{"load: 'full.mat' could not write data set", "could not write full.mat",
                                       "save: could not write real part", "could not write full.mat"}));
}

TEST_F(LoadAndSave, TextFilesGiveTheirNumbers) {
    // Words that are not numbers are skipped, but one containing Inf or NaN in that spelling
    // counts: Info gives infinity and xNaNy gives NaN, while rainfall and nancy give nothing.
    // Doubled commas leave no gap, blank lines no row, and a lone carriage return ends a line.
    const std::pair<std::string, Array> cases[] = {
        {"1 2 3\r\n4,5,,6\n% 1\n# 2\n\nheading\n7\t8\t9", matrix({{1, 2, 3}, {4, 5, 6}, {7, 8, 9}})},
        {"\xEF\xBB\xBF"
         "1 \xc2\xb5m 2",
         row({1, 2})},
        {"MATRIX\n1 2\n" + std::string(200, ' '), row({1, 2})},
        {"Info rainfall 1 finance 2 nancy", row({INFINITY, 1, 2})},
        {"-Info xNaNy 2Inf Inf-NaN", row({-INFINITY, NAN, INFINITY, INFINITY})},
        {"1e3 -.5E+1 +5 1. .25e-2", row({1000, -5, 5, 1, 0.0025})},
        {"-Inf +inf INFINITY nan -1.#INF00e+000 1.#QNAN0 -1.#IND",
         row({-INFINITY, INFINITY, INFINITY, NAN, -INFINITY, NAN, NAN})},
        {"1." + std::string(100, '0') + "e2", 100},
        {"1 2\r3 4\r", matrix({{1, 2}, {3, 4}})},
        {"1 2 3\r4 5 6", matrix({{1, 2, 3}, {4, 5, 6}})},
        {"% c\r1 2\r\r3 4\r", matrix({{1, 2}, {3, 4}})},
        {"1\r\n\r\n2\n\r3", column({1, 2, 3})},
        {"", nop_M},
    };
    for (const auto& [contents, expected] : cases) EXPECT_ARRAY_EQ(loaded(contents), expected) << contents;
    EXPECT_REPORTS(EXPECT_ARRAY_EQ(loaded("1 2\n3\n"), 99), "loadascii: matrix in f.mat is not rectangular");
}

TEST_F(LoadAndSave, ATokenThatOnlyBeginsWithANumberIsReported) {
    const std::pair<const char*, const char*> cases[] = {
        {"1e3 0x10 +5", "'0x10' on line 1"},  {"1 2;3 4", "'2;3' on line 1"},
        {"1.5D+03 2", "'1.5D+03' on line 1"}, {"% units\n1 2\n3 2kg", "'2kg' on line 3"},
        {"1 2\n3 4;", "'4;' on line 2"},      {"1e 2", "'1e' on line 1"},
        {"5-3", "'5-3' on line 1"},           {"1\r2\r\n3\n4 5x", "'5x' on line 4"},
    };
    for (const auto& [contents, where] : cases) {
        EXPECT_REPORTS(EXPECT_ARRAY_EQ(loaded(contents), 99),
                       "loadascii: " + std::string(where) + " of f.mat is not a number");
    }
}

TEST_F(LoadAndSave, SaveasciiWritesFieldsOfOneWidth) {
    // Only the real part of a is written, NaN loses its sign, sparse zeros are spelled out, and
    // the two pages of c end up side by side in one row.
    Array a = complex_array(row({M_PI, -NAN}), row({1, 1})), b = sparse(row({0, -INFINITY})), c = counting({1, 1, 2});
    saveascii(TM("text"), &a, &b, &c);
    EXPECT_EQ(read_file("text"),
              "          3.14159265359                    NaN\n"
              "                      0                   -Inf\n"
              "                      1                      2\n");

    // A thousand columns make very long lines, which have to come back as the same two rows.
    Array wide = random_matrix(2, 1000), back;
    saveascii(TM("text"), &wide);
    loadascii(TM("text"), &back);
    EXPECT_ARRAY_NEAR(back, wide, 1e-13);
}

}  // namespace
