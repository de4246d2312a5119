/*
 * Exercises the file functions that work on numbered identifiers, from handing them out to reading
 * lines, seeking and reporting lost output. Numbers 0 to 2 stand for the standard streams, so
 * opened files start at 3, and the tests that count identifiers need to begin with none open.
 * Several tests get their input from open_holding, which gives an identifier for a file with the
 * stated bytes. Writing to /dev/full provides the disk errors, since that device can be opened but
 * has no room for data.
 */
#include <cstdio>
#include <filesystem>

#include "tests/textio/texts.h"

namespace {

using Files = FileTest;

TEST_F(Files, TheLowestFreeIdentifierIsHandedOut) {
    EXPECT_ARRAY_EQ(fopen(TM("all")), nop_M);
    for (const int fid : {3, 4, 5}) EXPECT_ARRAY_EQ(open_holding(""), fid);
    // Freeing the middle one leaves 3 and 5, and the next file has to fill the gap at 4 instead of
    // taking 6.
    EXPECT_ARRAY_EQ(fclose(4), 0);
    EXPECT_ARRAY_EQ(fopen(TM("all")), row({3, 5}));
    EXPECT_ARRAY_EQ(open_holding(""), 4);
    // Text other than all closes every file too, as the empty list after it shows.
    fclose(TM("anything"));
    EXPECT_ARRAY_EQ(fopen(TM("all")), nop_M);
    EXPECT_TEXT(fopen(1), "\"stdout\"");
    EXPECT_ARRAY_EQ(fopen(3), nop_M);
}

TEST_F(Files, OneFileTooManyIsRefusedBeforeItIsOpened) {
    // Identifiers 3 to 127 make 125 open files. ASSERT stops at the first failure, since the rest
    // of the test needs the table full.
    for (int fid = 3; fid <= 127; ++fid) ASSERT_TRUE(arrays_agree(open_holding(""), fid));
    // Opening with w would empty this file, so its old contents prove that the refusal came first.
    write_file("kept", "old");
    Array fid, message;
    EXPECT_REPORTS(fopen(TM("kept"), TM("w"), i_o, fid, message), "Too many files");
    EXPECT_ARRAY_EQ(fid, -1);
    EXPECT_TEXT(message, "Too many files");
    EXPECT_REPORTS(EXPECT_ARRAY_EQ(fopen(TM("new"), TM("w")), -1), "Too many files");
    EXPECT_EQ(read_file("kept"), "old");
    EXPECT_FALSE(std::filesystem::exists("new"));
    EXPECT_ARRAY_EQ(fclose(100), 0);
    EXPECT_ARRAY_EQ(fopen(TM("kept")), 100);
}

TEST_F(Files, TheQueryGivesNameModeAndByteOrder) {
    std::string path;
    // The path gets 600 times 2 plus 4, or 1204, characters, and the query has to give all of them
    // back.
    for (int k = 0; k < 600; ++k) path += "./";
    path += "long";
    Array name, mode, format;
    // The inner call opens the file and the outer one, given only an identifier, asks about it.
    // The b added to the mode is visible in the w+b expected below.
    fopen(fopen(text_row(path), TM("w+"), TM("b")), i_o, name, mode, format);
    EXPECT_TEXT(name, path);
    EXPECT_TEXT(mode, "w+b");
    EXPECT_TEXT(format, "ieee-be");
    EXPECT_TRUE(std::filesystem::exists("long"));
    // An identifier that is not open gives three empty texts, which stay empty when joined.
    fopen(9, i_o, name, mode, format);
    EXPECT_TEXT(strcat((CL(name), mode, format)), "");
}

TEST_F(Files, AFailedOpenGivesAMessage) {
    // The file exists, so the last two cases can fail only because of their modes.
    write_file("data", "");
    const char* cases[][3] = {{"", "r", "filename is empty"},
                              {"missing", "r", "File error"},
                              {".", "r", "File error"},
                              {"data", "q", "File error"},
                              {"data", "rt,ccs=UTF-8", "File error"}};
    for (const auto& [name, mode, expected] : cases) {
        Array fid, message;
        fopen(TM(name), TM(mode), i_o, fid, message);
        EXPECT_ARRAY_EQ(fid, -1);
        EXPECT_TEXT(message, expected);
    }
}

TEST_F(Files, AnUnknownByteOrderIsTheNativeOne) {
    // With the low byte first the two bytes are 1 + 2 * 256 = 513; the other order would give 258.
    EXPECT_ARRAY_EQ(fread(open_holding("\1\2", "vax"), TM("int16")), 513);
    EXPECT_EQ(take_warnings(), Messages{"fopen: don't know how to convert from machine format"});
}

TEST_F(Files, BadIdentifiersAreReportedOnce) {
    const std::function<Array(Array)> calls[] = {
        [](Array fid) { return fclose(fid); },          [](Array fid) { return fread(fid); },
        [](Array fid) { return fwrite(fid, 1); },       [](Array fid) { return fgetl(fid); },
        [](Array fid) { return ferror(fid); },          [](Array fid) { return frewind(fid); },
        [](Array fid) { return fscanf(fid, TM("%d")); }};
    for (const auto& call : calls) {
        // The three calls cover an argument that is not a single number, a number outside the
        // table, and one inside it that is not in use. The value is named because the first
        // message quotes its name.
        EXPECT_FAILS(call(named("f", Array())), "Size of fid f not one.");
        EXPECT_FAILS(call(129), "Illegal fid.");
        EXPECT_FAILS(call(7), "Fid not opened.");
    }
    EXPECT_FAILS(fclose(named("f", Array(2))), "fclose: can not close stdin/stdout/stderr, fid is f");
}

TEST_F(Files, TheStandardIdentifiersHaveNoStream) {
    for (const Array& fid : {stdinM(), stdoutM(), stderrM()}) {
        EXPECT_ARRAY_EQ(Array((BR(fflush(fid)), feof(fid), fwrite(fid, 1))), row({0, 1, 0}));
        EXPECT_ARRAY_EQ(Array((BR(fgets(fid)), fgetl(fid), ftell(fid), frewind(fid))), row({-1, -1, -1, -1}));
        EXPECT_ARRAY_EQ(Array((BR(fread(fid)), fscanf(fid, TM("%d")), ferror(fid))), nop_M);
    }
}

TEST_F(Files, ALiteralZeroIsStandardInputNotANullStream) {
    // A literal 0 fits both a number and a null stream pointer. The results have to be those of
    // identifier 0: at the end, with no position.
    EXPECT_ARRAY_EQ(Array((BR(feof(0)), ftell(0), feof(0L), fseek(0, 0, 0))), row({1, -1, 1, -1}));
    EXPECT_TEXT(ferror(0), "");
    EXPECT_FAILS(fclose(0), "fclose: can not close stdin/stdout/stderr, fid is ?");
    EXPECT_ARRAY_EQ(fopen(0, 0), -1);
    EXPECT_REPORTS(EXPECT_ARRAY_EQ(fread(0, 1, 1, 0), nop_M), "fileio: unknown precision \x01");
    EXPECT_FAILS(fwrite(0, 65.0, 1, 0), "fwrite: precision not a string");
}

TEST_F(Files, LinesKeepEveryByte) {
    const std::string long_line(20000, 'x');
    // The s suffix keeps the zero byte inside the text, where a plain literal would be cut off.
    const Array fid = open_holding("ab\r\na\rb\r\n\n\xe9\0z\n"s + long_line + "\ncde");
    EXPECT_TEXT(fgets(fid), "ab\r\n");
    // fgetl drops the line end and the carriage returns, also the one between a and b, whereas
    // fgets above kept both end characters.
    EXPECT_TEXT(fgetl(fid), "ab");
    EXPECT_TEXT(fgetl(fid), "");
    // The byte e9 has to come back as 233, not as a negative number, and the zero must not end the
    // line.
    EXPECT_TEXT(fgetl(fid), row({233, 0, 'z'}));
    EXPECT_TEXT(fgetl(fid), long_line);
    EXPECT_TEXT(fgets(fid, 0), "");
    EXPECT_TEXT(fgets(fid, 2), "cd");
    // The e is still unread here. The end is reported once a read has run into it, and frewind
    // takes that back.
    EXPECT_ARRAY_EQ(feof(fid), 0);
    EXPECT_TEXT(fgetl(fid), "e");
    EXPECT_ARRAY_EQ(fgetl(fid), -1);
    EXPECT_ARRAY_EQ(feof(fid), 1);
    EXPECT_ARRAY_EQ(frewind(fid), 0);
    EXPECT_ARRAY_EQ(feof(fid), 0);
}

TEST_F(Files, SeekingTakesOriginsByNameOrSign) {
    const Array fid = open_holding("0123456789");
    // Each move starts where the last one stopped. From 9 the path goes to 2, as 2.9 loses its
    // fraction, then 2 + 3 = 5 and 5 - 2 = 3. A numeric origin counts by its sign, so 7 means the
    // end and -1 the start. The last offset does not fit in 32 bits.
    const std::tuple<double, Array, double> moves[] = {{-1, TM("eof"), 9}, {2.9, TM("bof"), 2}, {3, TM("cof"), 5},
                                                       {-2, 0, 3},         {0, 7, 10},          {5e9, -1, 5e9}};
    for (const auto& [offset, origin, position] : moves) {
        EXPECT_ARRAY_EQ(fseek(fid, offset, origin), 0);
        EXPECT_ARRAY_EQ(ftell(fid), position);
    }
    // The F makes all three values float, as NAN and INFINITY are, because a braced list in a loop
    // needs one type.
    for (const double offset : {-1.0F, NAN, INFINITY}) EXPECT_ARRAY_EQ(fseek(fid, offset, -1), -1);
    EXPECT_REPORTS(fseek(fid, 1, named("o", TM("end"))), "fseek: origin o not bof, cof or eof");
    // The refused seeks moved nothing, while the unknown origin was reported and then taken as the
    // current position, which adds 1.
    EXPECT_ARRAY_EQ(ftell(fid), 5e9 + 1);
}

TEST_F(Files, AFullDiskShowsInTheWriteTheFlushOrTheClose) {
    const Array fid = fopen(TM("/dev/full"), TM("w"));
    // This much data overflows the stream's buffer, so the write itself notices the error. The
    // single bytes further down fit in the buffer and fail only at the flush or the close.
    EXPECT_LT(scalar(fwrite(fid, zeros(1e5, 1))), 1e5);
    EXPECT_ARRAY_EQ(fwrite(fid, 1, TM("uchar"), 1), 0);
    Array message, number;
    ferror(fid, TM("clear"), i_o, message, number);
    EXPECT_TEXT(message, "File error");
    EXPECT_NE(scalar(number), 0);
    // Asking with clear above has to reset the error, so nothing is left to report.
    EXPECT_TEXT(ferror(fid), "");
    fwrite(fid, 1);
    EXPECT_ARRAY_EQ(fflush(fid), 1);
    fwrite(fid, 1);
    EXPECT_ARRAY_EQ(fclose(fid), -1);
}

TEST_F(Files, OutputThatWasAcceptedAndThenLostIsNeverPassedOver) {
    const auto full_disk = [] { return fopen(TM("/dev/full"), TM("w")); };
    const Array binary = full_disk(), printed = full_disk(), misused = fopen(TM("out"), TM("w"));
    fwrite(binary, 1);
    fprintf(printed, TM("x"));
    dos(TM("true"));  // flushes every file
    // Reading a file opened for writing is an error but loses no output, so its close still gives
    // 0. The other two lost a byte in the flush, and their closes must still say so.
    fgetl(misused);
    EXPECT_ARRAY_EQ(fclose(binary), -1);
    EXPECT_ARRAY_EQ(fclose(printed), -1);
    EXPECT_ARRAY_EQ(fclose(misused), 0);

    // The identifiers are thrown away here, so only closing everything can report the loss, and it
    // has to name the one file affected.
    fwrite(full_disk(), 1);
    fwrite(fopen(TM("out"), TM("w")), 1);
    fclose(TM("all"));
    EXPECT_EQ(take_warnings(), Messages{"could not write /dev/full"});
}

}  // namespace
