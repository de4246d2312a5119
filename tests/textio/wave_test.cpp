/*
 * Checks writing, reading and playing sound files. The fixture writes a signal and returns its
 * bytes, or writes given bytes and reads them as a signal, so headers can be compared and damaged
 * one word at a time. Other audio programs convert the files as an independent check. The playing
 * tests search for players only in the current directory, where one of them puts a script that
 * records its arguments.
 */
#include <chrono>
#include <filesystem>
#include <thread>

#include "tests/textio/data_files.h"

namespace {

class Wave : public FileTest {
protected:
    // Runs before the base class closes all files, so an identifier that a call left open is still
    // listed here and fails the test.
    ~Wave() override { EXPECT_ARRAY_EQ(fopen(TM("all")), nop_M); }

    static std::string written(const Array& y, double rate = 8000, double bits = 16) {
        wavwrite(y, rate, bits, TM("out"));
        return read_file("out.wav");
    }

    static Array read(const std::string& bytes) {
        write_file("in.wav", bytes);
        return wavread(TM("in"));
    }
};

TEST_F(Wave, SignalsHaveTheirBytes) {
    // Samples go out row by row, one row per instant. The rate 100.9 is cut to 100, and 100
    // instants of two 2-byte samples make 400 bytes a second. The word 0x20001 holds two channels
    // above format 1, and 0x100004 holds 16 bits above 4 bytes per instant.
    EXPECT_EQ(written(matrix({{0, 1}, {-1, 0.5}}), 100.9), "RIFF" + words({44}) + "WAVEfmt " +
                                                               words({16, 0x20001, 100, 400, 0x100004}) + "data" +
                                                               words({8}) + bytes_of("0000 ff7f 0080 ff3f"));
    // Samples of 8 bits are unsigned around 80, which NaN also becomes. The three bytes are
    // followed by a zero to an even length, but the data size stays 3.
    EXPECT_EQ(written(row({-1, NAN, 1}), 100, 8), "RIFF" + words({39}) + "WAVEfmt " +
                                                      words({16, 0x10001, 100, 100, 0x80001}) + "data" + words({3}) +
                                                      bytes_of("00 80 ff 00"));
    EXPECT_EQ(take_warnings(), Messages{});

    const Array loud = row({2, -INFINITY});
    EXPECT_ARRAY_EQ(read(written(loud)), column({1, -1}));
    EXPECT_EQ(take_warnings(), Messages{"wavwrite: some values were outside the [-1,1] range"});
    EXPECT_ARRAY_EQ(loud, row({2, -INFINITY}));
}

TEST_F(Wave, SoxAndScipyAreItsPeers) {
    const Array y = random_matrix(5000, 2);
    wavwrite(y, 22050, TM("ours"));
    // The option -D turns dithering off, which would add noise to the samples. Through the pipe
    // sox cannot go back to fill in the sizes in the header, so reading must cope without them.
    command_output(
        "sox -D ours.wav -b 8 sox8.wav 2>&1; sox ours.wav -t s16 - | sox -V1 -t s16 -r 22050 -c 2 - -t wav - | cat "
        ">piped.wav");
    run_python(R"(
from scipy.io import wavfile
rate, data = wavfile.read('ours.wav')
wavfile.write('scipy.wav', rate, data)
)");
    for (const auto& [name, expected_bits] : {std::pair{"sox8", 8}, {"piped", 16}, {"scipy", 16}}) {
        Array back, rate, bits;
        wavread(TM(name), i_o, back, rate, bits);
        // For 8 bits the tolerance is 3.1/256, about one and a half steps of 2/256.
        EXPECT_ARRAY_NEAR(back, y, std::ldexp(3.1, -expected_bits)) << name;
        EXPECT_ARRAY_EQ(Array((BR(rate), bits)), row({22050, 1.0 * expected_bits}));
    }
    EXPECT_EQ(take_warnings(), Messages{});
}

TEST_F(Wave, OtherFormsAndDamagedHeadersAreReported) {
    const std::string bytes = written(zeros(3, 2));
    const std::pair<std::string, std::string> cases[] = {
        {with_word(bytes, 0, 0), "wavread: 'RIFF' not found"},
        {bytes.substr(0, 6), "wavread: 'WAVE' not found"},
        {bytes.substr(0, 15), "wavread: 'fmt ' not found"},
        {with_word(bytes, 20, 0x20007), "wavread: only PCM data is supported"},
        {with_word(bytes, 32, 0x180006), "wavread: number of bits per sample must be 8 or 16"},
        {with_word(bytes, 20, 1), "wavread: 'data' not found"},
        {std::string(bytes).insert(36, 2, '\0'), "wavread: 'data' not found"},
    };
    for (const auto& test : cases) EXPECT_FAILS(read(test.first), test.second);
    // The header takes 44 bytes, so each shorter length cuts it before the samples begin.
    for (int length = 16; length < 44; ++length)
        EXPECT_FAILS(read(bytes.substr(0, length)), "wavread: 'data' not found");
    EXPECT_FAILS(wavread(TM("missing")), "wavrwad: could not read file");
}

TEST_F(Wave, OnlyWholeInstantsAreRead) {
    const std::string bytes = written(zeros(3, 2));
    // Of the 12 data bytes 11 are announced. An instant takes 4, so two are read and the other 3
    // bytes are dropped without a warning. The code 0 reads as 1/65535 because the codes lie
    // evenly around zero.
    EXPECT_ARRAY_EQ(read(with_word(bytes, 40, 11)), ones(2) / 65535, 1e-15);
    // As an unsigned size, -1 is the largest there is, and it means reading to the end of the file
    // without a warning.
    EXPECT_EQ(read(with_word(bytes, 40, -1)).rows(), 3);
    EXPECT_EQ(take_warnings(), Messages{});
    EXPECT_EQ(read(bytes.substr(0, 55)).rows(), 2);
    EXPECT_EQ(take_warnings(), Messages{"wavread: file ended prematurely"});
}

TEST_F(Wave, WhatCannotBeWrittenIsReported) {
    for (const Array& y : {zeros(2, 3), zeros(2, 1, 2), nop_M})
        EXPECT_REPORTS(written(y), "wavwrite: this is not mono or stereo");
    EXPECT_REPORTS(written(0, 8000, 12), "wavwrite: number of bits per sample must be 8 or 16");
    for (const double rate : {-1.0F, NAN, 3e9F}) EXPECT_REPORTS(written(0, rate), "wavwrite: sample rate out of range");
    std::filesystem::create_symlink("/dev/full", "full.wav");
    // The first name leads through the link to a device that opens but refuses data, the second
    // into a directory that does not exist.
    for (const char* name : {"full", "no/f"}) EXPECT_FAILS(wavwrite(0, TM(name)), "wavwrite: could not write file");
}

// The only players that can be found are those in the current directory.
class Sound : public Wave {
protected:
    // The member path_ is initialized before this body runs, so it holds the old PATH that the
    // destructor restores.
    Sound() { setenv("PATH", std::filesystem::current_path().c_str(), 1); }
    ~Sound() override { setenv("PATH", path_.c_str(), 1); }

private:
    const std::string path_ = std::getenv("PATH");
};

TEST_F(Sound, TheSignalIsSpreadOverTheFullScale) {
    // The lowest finite value goes to -1 and the highest to 1, over both channels together:
    // between 0 and 4, 1 becomes -0.5. The difference between 1e308 and -1e308 overflows a double,
    // so the scaling must avoid it. A constant signal becomes silence.
    const std::pair<Array, Array> cases[] = {{row({0, 1, 2}), column({-1, 0, 1})},
                                             {matrix({{1, 0}, {2, 4}}), matrix({{-0.5, -1}, {0, 1}})},
                                             {row({-1e308, NAN, INFINITY, 1e308}), column({-1, 0, 1, 1})},
                                             {row({3, 3}), column({0, 0})}};
    for (const auto& [signal, expected] : cases) {
        Array y, rate;
        soundM(signal);
        wavread(TM("tlq"), i_o, y, rate);
        EXPECT_ARRAY_NEAR(y, expected, 1e-4);
        EXPECT_ARRAY_EQ(rate, 8192);
    }
    EXPECT_EQ(take_warnings(), Messages{});
}

TEST_F(Sound, APlayerIsStartedOnTheFile) {
    // PATH holds only this directory, so the script relies on printf being built into the shell.
    write_file("aplay", "#!/bin/sh\nprintf %s \"$*\" >played\n");
    std::filesystem::permissions("aplay", std::filesystem::perms::owner_all);
    soundM(nop_M);
    EXPECT_FALSE(std::filesystem::exists("tlq.wav"));
    soundM(row({0, 1}), 100);
    // The player may still be running when soundM returns, so the test waits for its output, up to
    // about ten seconds.
    for (int k = 0; k < 1000 && read_file("played").empty(); ++k)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_EQ(read_file("played"), "tlq.wav");
}

}  // namespace
