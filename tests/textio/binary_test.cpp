/*
 * Checks binary input and output against exact bytes. One side writes an array, closes the file
 * and compares what it holds; the other opens a file of known bytes and compares the elements, and
 * where it matters the count, the end flag and the position. Later tests turn to files that grow,
 * pipes, devices and bad arguments.
 */
#include <sys/stat.h>

#include <algorithm>
#include <thread>

#include "tests/textio/texts.h"

namespace {

class Binary : public FileTest {
protected:
    // The file is closed before it is read back, so that buffered bytes have reached it. The
    // default format "b" is big-endian, which lets expected integers be spelled in their usual
    // hexadecimal order.
    static std::string written(const Array& data, const char* precision, const char* format = "b", double skip = 0) {
        const Array fid = fopen(TM("out"), TM("w"), TM(format));
        EXPECT_ARRAY_EQ(fwrite(fid, data, TM(precision), skip), data.size());
        fclose(fid);
        return read_file("out");
    }
};

TEST_F(Binary, EveryPrecisionHasItsBytesInBothOrders) {
    const struct {
        std::vector<const char*> names;
        double value;
        const char* big_endian;
    } cases[] = {
        {{"double", "float64", "real*8", "adouble", "long double", "float80", "real*10"}, M_PI, "400921fb54442d18"},
        {{"float", "float32", "real*4"}, -1.5, "bfc00000"},
        {{"long", "int", "integer*4", "int32"}, -2, "fffffffe"},
        {{"unsigned long", "unsigned int", "ulong", "uint", "uint32"}, 0xfffffffe, "fffffffe"},
        {{"short", "int16", "integer*2"}, -2, "fffe"},
        {{"ushort", "unsigned short", "uint16"}, 0xfffe, "fffe"},
        {{"char", "char*1", "int8", "schar", "signed char", "integer*1"}, -2, "fe"},
        {{"uchar", "unsigned char", "uint8"}, 254, "fe"},
        {{"integer*8", "int64"}, -2, "fffffffffffffffe"},
        {{"uint64"}, 0x1p63 + 0x1p16, "8000000000010000"},
    };
    for (const auto& [names, value, big_endian] : cases) {
        // Starts in big-endian order, matching the first format below; the reversal after each
        // format turns it into the other order.
        std::string bytes = bytes_of(big_endian);
        for (const char* format : {"ieee-be", "ieee-le"}) {
            for (const char* name : names) {
                EXPECT_EQ(written(value, name, format), bytes) << name;
                EXPECT_ARRAY_EQ(fread(open_holding(bytes, format), TM(name)), value) << name;
            }
            std::ranges::reverse(bytes);
        }
    }
    // The order given to fread overrides that of the open file: bytes 1, 2 are 1 * 256 + 2 = 258
    // in big-endian order, but would be 513 in little-endian.
    EXPECT_ARRAY_EQ(fread(open_holding("\1\2", "l"), 1, TM("int16"), 0, TM("b")), 258);
}

TEST_F(Binary, IntegersAreTruncatedAndWrap) {
    // 300 wraps to 300 - 256 = 44, which is 2c, and 1.9 loses its fraction. NaN, infinity and
    // 1e300 are expected as 0.
    EXPECT_EQ(written(row({300, -1, 1.9, NAN, INFINITY, 1e300}), "uchar"), bytes_of("2c ff 01 00 00 00"));
    EXPECT_EQ(written(row({-1, NAN}), "uint64"), bytes_of("ffffffffffffffff 0000000000000000"));
    // A sparse array is written in full, zeros included, and the imaginary parts are dropped.
    EXPECT_EQ(written(sparse(complex_array(row({0, 2}), row({5, 5}))), "int16"), bytes_of("0000 0002"));
}

TEST_F(Binary, TheShapeHoldsOnlyWhatTheFileHas) {
    const struct {
        Array size, expected;
        double count, at_end;
    } cases[] = {
        {3, column({1, 2, 3}), 3, 0},
        {5, column({1, 2, 3, 4, 5}), 5, 0},
        {Inf, column({1, 2, 3, 4, 5}), 5, 1},
        {row({2, 2}), matrix({{1, 3}, {2, 4}}), 4, 0},
        {row({2, INFINITY}), matrix({{1, 3, 5}, {2, 4, 0}}), 5, 1},
        {row({5, 2}), column({1, 2, 3, 4, 5}), 5, 1},
        {row({1e12, 1e12}), column({1, 2, 3, 4, 5}), 5, 1},
        {row({-1, -1}), nop_M, 0, 0},
        {NaN, nop_M, 0, 0},
    };
    // The file holds five whole integers and three bytes too few for a sixth. Asking for exactly
    // five does not meet the end, while asking for more does. A 2 by Inf request pads its last
    // column with 0 yet counts 5, and huge sizes must not decide how much is allocated.
    for (const auto& [size, expected, expected_count, at_end] : cases) {
        const Array fid = open_holding(bytes_of("01000000 02000000 03000000 04000000 05000000 ffffff"));
        Array a, count;
        fread(fid, size, TM("int32"), i_o, a, count);
        EXPECT_ARRAY_EQ(a, expected);
        EXPECT_ARRAY_EQ(count, expected_count);
        EXPECT_ARRAY_EQ(feof(fid), at_end);
    }
    EXPECT_ARRAY_EQ(fread(open_holding("half"), 1, TM("int64")), nop_M);
}

TEST_F(Binary, TheSkipComesAfterEachElement) {
    // Nothing follows the last element: two skipped bytes lie between 1 and 2, and the file is 4
    // bytes long.
    EXPECT_EQ(written(row({1, 2}), "uchar", "n", 2), bytes_of("01 0000 02"));
    // Both sizes ask for more than the two elements there, so the end is met at position 4. The F
    // suffix gives the list a single type, as INFINITY is a float.
    for (const double size : {3.0F, INFINITY}) {
        const Array fid = fopen(TM("out"));
        EXPECT_ARRAY_EQ(fread(fid, size, TM("uchar"), 2), column({1, 2}));
        EXPECT_ARRAY_EQ(Array((BR(feof(fid)), ftell(fid))), row({1, 4}));
    }
}

TEST_F(Binary, AFileMayGrowAfterItsEndWasMet) {
    const Array reader = open_holding("a"), writer = fopen(TM("data"), TM("a"));
    // Reads up to the end, which must not stick to the reader once more bytes arrive.
    fread(reader);
    fwrite(writer, 7);
    // Without the flush the new byte could still sit in the writer's buffer when the reader looks.
    fflush(writer);
    EXPECT_ARRAY_EQ(fread(reader, 1), 7);
}

TEST_F(Binary, LongDataComeThroughFilesPipesAndDevices) {
    const Array x = counting({30000, 1});
    const std::string bytes = written(x, "int32");
    EXPECT_ARRAY_EQ(fread(open_holding(bytes, "b"), TM("int32")), x);

    ASSERT_EQ(mkfifo("pipe", 0600), 0);
    // Opening a pipe to read waits for a writer, and 120000 bytes exceed what a Linux pipe holds
    // by default, so the writing needs its own thread. A pipe cannot seek either: the skip of 4
    // has to read past every second integer, leaving 1, 3, 5 and so on.
    const std::jthread writer(write_file, "pipe", bytes);
    EXPECT_ARRAY_EQ(fread(fopen(TM("pipe"), TM("r"), TM("b")), Inf, TM("int32"), 4), x(colon(1, 2, 30000), 1));

    const Array endless = fopen(TM("/dev/zero"));
    EXPECT_ARRAY_EQ(fread(endless, 30000), zeros(30000, 1));
    // With no count, a device that never ends must give nop_M rather than be read forever.
    EXPECT_ARRAY_EQ(fread(endless), nop_M);
}

TEST_F(Binary, BadArgumentsAreReported) {
    // The bytes are a little-endian double 1, then 5 and 6. Each call below continues where the
    // last one stopped, so the expected values also show that the run that throws consumes
    // nothing, and that a call goes on to read after its error when the hook returns.
    const Array fid = open_holding(bytes_of("000000000000f03f 0506"));
    EXPECT_REPORTS(EXPECT_ARRAY_EQ(fread(fid, 1, TM("Double")), 1), "fileio: unknown precision Double");
    EXPECT_REPORTS(EXPECT_ARRAY_EQ(fread(fid, row({1, 2, 3})), 5), "fread: can not read multi-dimensional matrices");
    EXPECT_REPORTS(EXPECT_ARRAY_EQ(fread(fid, 1, TM("uchar"), named("s", Array(-1))), 6), "fread: skip<0. skip is s");
    EXPECT_FAILS(fwrite(fid, 1, 8), "fwrite: precision not a string");
}

}  // namespace
