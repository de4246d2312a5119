#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <new>
#include <string_view>
#include <utility>

#include "tests/support/address_space.h"
#include "tests/support/fixture.h"

namespace {

using OutOfMemory = ScratchDirectoryTest;

// What a graphics command gives, once the figures that it drew are closed again.
template <class Command>
Array drawn(const Command& command) {
    struct ClosesFigures {
        ~ClosesFigures() { figure_close(TM("all")); }
    } closes;
    return command();
}

// A call of a table, and what it gives.
struct Case {
    const char* call;
    std::function<Array()> run;
};

// The calls that do not report "Out of memory!" once, under a hook that returns and under the throw bit, or that give
// anything but an empty value.
template <std::size_t count>
std::string faults_of(const Case (&cases)[count]) {
    std::string faults;
    for (const auto& [call, run] : cases) {
        Array result = 1;
        if (const auto reported = reports([&] { result = run(); }, "Out of memory!"); !reported) {
            faults += std::string(call) + ": " + reported.message() + "\n";
        } else if (result.size() != 0) {
            faults += std::string(call) + ": a result of " + std::to_string(result.size()) + " elements\n";
        }
    }
    return faults;
}

// Calls that each need one block of 12.8 GB or more, from several families, calls that need a copy of a full matrix of
// 648 MB that takes most of what the limit leaves, and a constructor of more elements than an array can have.
[[maybe_unused]] void run_calls_that_need_too_much() {
    const Array large_empty = sparse(4e4, 4e4);
    const Array large_full = ones(9000, 9000);
    const Array long_row = reshape(large_full, 1, large_full.size());
    const Case cases[] = {
        {"zeros(4e4, 4e4)", [] { return zeros(4e4, 4e4); }},
        {"Array(0, 65536, 65536)", [] { return Array(0, 65536, 65536); }},
        {"Array(0, 40000, 40000)", [] { return Array(0, 40000, 40000); }},
        {"dec2base(10, 2, 1e9)", [] { return dec2base(10, 2, 1e9); }},
        {"full", [&] { return full(large_empty); }},
        {"cos", [&] { return cos(large_empty); }},
        {"plus", [&] { return large_empty + 1; }},
        {"max", [&] { return max(large_empty + 1); }},
        {"median", [&] { return median(large_empty); }},
        {"cumsum", [&] { return cumsum(large_empty); }},
        {"chol", [&] { return chol(large_empty); }},
        {"rcond", [&] { return rcond(large_empty); }},
        {"lu", [&] { return lu(large_empty); }},
        {"[l, u, p] = lu",
         [&] {
             Array l, u, p;
             lu(large_empty, i_o, l, u, p);
             return l;
         }},
        {"qr", [&] { return qr(large_empty, 0); }},
        {"svd", [&] { return svd(large_empty); }},
        {"pinv", [&] { return pinv(large_empty); }},
        {"schur", [&] { return schur(large_empty); }},
        {"balance", [&] { return balance(large_empty); }},
        {"sqrtm", [&] { return sqrtm(large_empty); }},
        {"eig", [&] { return eig(large_empty); }},
        {"eig(a, b)", [&] { return eig(large_empty, large_empty); }},
        {"qz",
         [&] {
             Array aa, bb, q, z;
             qz(large_empty, large_empty, i_o, aa, bb, q, z);
             return aa;
         }},
        {"rsf2csf",
         [&] {
             Array u, t;
             rsf2csf(large_empty, large_empty, i_o, u, t);
             return u;
         }},
        {"expm", [&] { return expm(large_empty); }},
        {"diag", [] { return diag(ones(1, 2e4)); }},
        {"repmat", [] { return repmat(ones(1, 4e4), 4e4, 1); }},
        {"colon", [] { return colon(1, 2e9); }},
        {"fmins of 40000 variables", [] { return fmins(TM("sum"), ones(1, 4e4)); }},
        {"toeplitz", [&] { return toeplitz(large_empty); }},
        {"[f, e] = log2",
         [&] {
             Array f, e;
             log2(large_empty, i_o, f, e);
             return f;
         }},
        {"cov", [&] { return cov(large_empty); }},
        {"std", [&] { return stdM(large_empty); }},
        {"polyder", [&] { return polyder(large_empty); }},
        {"ltitr", [&] { return ltitr(large_empty, large_empty, large_empty); }},
        {"qrdelete",
         [&] {
             Array q, r;
             qrdelete(large_empty, large_empty, large_empty, i_o, q, r);
             return q;
         }},
        {"deconv", [&] { return deconv(large_empty, large_empty); }},
        {"betaln", [&] { return betaln(large_empty, large_empty); }},
        {"dsearch", [&] { return dsearch(1, 1, nop_M, large_empty, large_empty); }},
        {"fft", [&] { return fft(large_empty); }},
        {"conv", [] { return conv(ones(1, 3e7), ones(1, 3e7)); }},
        {"upper of a full matrix", [&] { return upper(large_full); }},
        {"bitset", [&] { return bitset(large_empty, 1, 1); }},
        {"strrep", [] { return strrep(ones(1, 3e7), 1, ones(1, 4)); }},
        {"horzcat of full matrices", [&] { return horzcat(large_full, large_full); }},
        {"cat of full matrices", [&] { return cat(3, large_full, large_full); }},
        {"sort", [&] { return sort(large_empty); }},
        {"find of a full matrix", [&] { return find(large_full); }},
        {"[i, j, v] = find of a full matrix",
         [&] {
             Array i, j, v;
             find(large_full, i_o, i, j, v);
             return i;
         }},
        {"chol of a full matrix", [&] { return chol(large_full); }},
        {"lu of a full matrix", [&] { return lu(large_full); }},
        {"svd of a full matrix", [&] { return svd(large_full); }},
        {"schur of a full matrix", [&] { return schur(large_full); }},
        {"lyap", [&] { return lyap(large_empty, large_empty); }},
        {"isprime", [&] { return isprime(large_empty); }},
        {"unique of a full matrix", [&] { return unique(large_full); }},
        {"setdiff", [&] { return setdiff(large_empty, large_empty); }},
        {"mldivide of full matrices", [&] { return mldivide(large_full, ones(9000, 1)); }},
        {"mrdivide of full matrices", [&] { return ones(1, 9000) / large_full; }},
        {"l_4113", [&] { return l_4113(large_full, large_full, large_full); }},
        {"qrinsert of a huge column",
         [] {
             Array q, r;
             qrinsert(1e9, 1e9, 1e9, 1e9, i_o, q, r);
             return q;
         }},
        {"givens", [&] { return givens(large_empty, large_empty); }},
        {"[gx, gy] = gradient",
         [&] {
             Array gx, gy;
             gradient(large_empty, i_o, gx, gy);
             return gx;
         }},
        {"unwrap", [&] { return unwrap(large_empty, large_empty); }},
        {"toeplitz(c, r)", [&] { return toeplitz(large_empty, large_empty); }},
        {"peaks(4e4)", [] { return peaks(4e4); }},
        {"cell(4e4, 4e4)", [] { return cell(4e4, 4e4).size() == 0 ? Array() : Array(1); }},
        {"sparse(i, j, v)", [&] { return sparse(large_empty, large_empty, large_empty); }},
        {"sp2coo of a full matrix", [&] { return sp2coo(large_full); }},
        {"sprand(4e4, 4e4)", [] { return sprand(4e4, 4e4); }},
        {"gcd", [&] { return gcd(large_empty, large_empty); }},
        {"lcm", [&] { return lcm(large_empty, large_empty); }},
        {"[n, d] = rat",
         [&] {
             Array n, d;
             rat(large_empty, i_o, n, d);
             return n;
         }},
        {"ellipj", [&] { return ellipj(large_empty, 0.5); }},
        {"ellipke", [&] { return ellipke(large_empty); }},
        {"betainc", [&] { return betainc(large_empty, large_empty, large_empty); }},
        {"airy", [&] { return airy(large_empty); }},
        {"[theta, r] = cart2pol of full matrices",
         [&] {
             Array theta, r;
             cart2pol(large_full, large_full, i_o, theta, r);
             return theta;
         }},
        {"inv of a full matrix", [&] { return inv(large_full); }},
        {"det of a full matrix", [&] { return det(large_full); }},
        {"sqrtm of a full matrix", [&] { return sqrtm(large_full); }},
        {"lyap of full matrices", [&] { return lyap(large_full, large_full); }},
        {"fmin with a name that cannot be copied", [&] { return fmin(large_empty, 1, 2); }},
        {"fzero with a name that cannot be copied", [&] { return fzero(large_empty, 1); }},
        {"ode45 with a name that cannot be copied",
         [&] {
             Array t, y;
             ode45(large_empty, horzcat(0, 1), 1, i_o, t, y);
             return y;
         }},
        {"conv2", [&] { return conv2(large_empty, large_empty); }},
        {"conv2 of full matrices", [&] { return conv2(large_full, large_full); }},
        {"filter2", [&] { return filter2(large_full, large_full); }},
        {"filter", [&] { return filter(large_empty, 1, 1); }},
        {"upfirdn", [&] { return upfirdn(large_empty, large_empty); }},
        {"interp2", [&] { return interp2(large_full); }},
        {"interp3", [&] { return interp3(large_full); }},
        {"spline", [&] { return spline(large_empty, large_empty); }},
        {"ppval", [&] { return ppval(large_empty, 1); }},
        {"trapz", [&] { return trapz(large_full); }},
        {"polyval", [&] { return polyval(large_empty, large_empty); }},
        {"griddata", [&] { return griddata(large_empty, large_empty, large_empty, 1, 1); }},
        {"fft of a given length", [] { return fft(1, 1e9); }},
        {"nested", [] { return nested(4e4); }},
        {"[num, den] = ss2tf",
         [&] {
             Array num, den;
             ss2tf(large_empty, large_empty, large_empty, large_empty, i_o, num, den);
             return num;
         }},
        {"[z, p, k] = tf2zp",
         [&] {
             Array z, p, k;
             tf2zp(large_empty, large_empty, i_o, z, p, k);
             return z;
         }},
        {"[a, b, c, d] = zp2ss",
         [&] {
             Array a, b, c, d;
             zp2ss(large_empty, large_empty, large_empty, i_o, a, b, c, d);
             return a;
         }},
        {"blanks", [] { return blanks(4e4, 4e4); }},
        {"deblank", [&] { return deblank(large_empty); }},
        {"deblank of a cell",
         [&] {
             return Array(0, 1, deblank(cell_row({large_empty, large_empty})).size());
         }},
        {"strmatch", [&] { return strmatch(large_empty, large_empty); }},
        {"findstr", [&] { return findstr(large_empty, large_empty); }},
        {"strtok", [&] { return strtok(large_empty, large_empty); }},
        {"sscanf", [&] { return sscanf(large_empty, TM("%d")); }},
        {"fopen", [&] { return fopen(large_empty, large_empty); }},
        {"copyfile", [&] { return copyfile(large_empty, large_empty); }},
        {"upper of a cell",
         [&] {
             return Array(0, 1, upper(cell_row({large_full, large_full})).size());
         }},
        {"saveascii leaves the file as it was",
         [&] {
             write_file("kept.txt", "1 2\n");
             Array x = large_empty;
             saveascii(TM("kept.txt"), &x);
             return read_file("kept.txt") == "1 2\n" ? x_M : Array(1);
         }},
        // Graphics: the engine's copies and the commands' own values and lists. Each closes the figures that it drew.
        {"plot of a long vector against itself",
         [&] { return drawn([&] {
                   return plot(cell_row({long_row, long_row}));
               }); }},
        {"plot of a long vector", [&] { return drawn([&] { return plot(cell_row({long_row})); }); }},
        {"hist with centres of a full matrix", [&] { return drawn([&] { return hist(1, large_full); }); }},
        {"[x, y] = stairs of a full matrix",
         [&] {
             Array x, y;
             stairs(cell_row({large_full}), i_o, x, y);
             return x;
         }},
        {"get of a property for every element",
         [&] {
             const Cell values = get(large_full, cell_row({TM("Type")}));
             return values.size() == 0 ? Array() : Array(values.size());
         }},
        {"capture of a huge figure",
         [&] {
             return drawn([&] {
                 figure(cell_row({TM("Position"), row({0, 0, 2e4, 2e4})}));
                 return capture();
             });
         }},
        {"jet", [] { return jet(5e8); }},
        {"imwrite of a full matrix", [&] { return imwrite(large_full, TM("big.bmp")); }},
    };
    std::string faults = faults_of(cases);
    qv_set_error_handler(nullptr);
    qv_default_error_flags = error_print_bit;
    for (const auto& [call, run] : cases) {
        if (const Array result = run(); result.size() != 0 || take_printed() != "Error: Out of memory!\n\n") {
            faults += std::string(call) + ": the default hook, which prints and returns, did not report once\n";
        }
    }
    std::fputs(faults.c_str(), stderr);
    std::exit(faults.empty() ? 0 : 1);
}

// Calls that need one copy of an operand of 72 MB, or a little more, when 40 MiB are left: products, rearrangements,
// reads and assignments, texts that grow, and the sum of a sparse value with entries. Each reports once and gives an
// empty value; an assignment may leave its target as it was. Then the library still computes small results right.
[[maybe_unused]] void run_calls_that_need_a_copy() {
    const Array x = ones(3000, 3000);
    const Array long_row = colon(1, 9e6);
    const Array long_columns = reshape(colon(1, 1.8e7), 9e6, 2);
    Array long_text = repmat(TM("ab"), 1, 4.5e6);
    long_text.setstr(1);
    // Made in place, as the blocks of temporaries would be kept for reuse and leave more room than the limit.
    const Array entries(0, 3'000'000, 3'000'000, 1);
    for (int k = 0; k < entries.nnz; ++k) {
        entries.ir[k] = k;
        entries.pr[k] = 1;
    }
    ones(200, 200) * ones(200, 200);  // the BLAS takes its buffer for good on its first product
    limit_address_space(std::size_t{40} << 20);
    const auto assigned = [&](const std::function<void(Array&)>& assign) {
        return [&, assign] {
            Array a = x;
            assign(a);
            return a.size() == x.size() || a.size() == 0 ? Array() : a;
        };
    };
    const Case cases[] = {
        {"x * x", [&] { return x * x; }},
        {"kron", [&] { return kron(x, ones(2, 2)); }},
        {"transpose", [&] { return transpose(x); }},
        {"ctranspose", [&] { return ctranspose(x); }},
        {"fliplr", [&] { return fliplr(x); }},
        {"flipud", [&] { return flipud(x); }},
        {"rot90", [&] { return rot90(x); }},
        {"triu", [&] { return triu(x); }},
        {"sparse", [&] { return sparse(x); }},
        {"[x; x]", [&] { return Array((BR(x), semi, x)); }},
        {"[text, text]", [&] { return Array((BR(long_text), long_text)); }},
        {"x(:, end:-1:1)", [&] { return Array(x(c_p, colon(x.cols(), -1, 1))); }},
        {"a whole column x(:, 2)", [&] { return Array(long_columns(c_p, 2)); }},
        {"fftshift", [&] { return fftshift(long_row); }},
        {"gradient", [&] { return gradient(long_row); }},
        {"a(4000, 4000) = 1", assigned([](Array& a) { a(4000, 4000) = 1; })},
        {"a = x; a(1) = 2", assigned([](Array& a) { a(1) = 2; })},
        {"a(:, 1) = []", assigned([](Array& a) { a(c_p, 1) = nop_M; })},
        {"num2str", [&] { return num2str(long_row); }},
        {"int2str", [&] { return int2str(long_row); }},
        {"sprintf('%d ', x)", [&] { return sprintf(TM("%d "), CL(x)); }},
        {"sprintf('%f', long_row)", [&] { return sprintf(TM("%f"), CL(long_row)); }},
        {"sprintf('%s%s', text, text)", [&] { return sprintf(TM("%s%s"), (CL(long_text), long_text)); }},
        {"plus of a sparse value with entries", [&] { return entries + entries; }},
    };
    std::string faults = faults_of(cases);
    const Array product = (BR(1), 2, semi, 3, 4) * (BR(5), 6, semi, 7, 8);
    if (!arrays_agree(product, matrix({{19, 22}, {43, 50}}))) faults += "a small product afterwards is wrong\n";
    if (text(sprintf(TM("%d-%d"), CL(row({4, 2})))) != "4-2") faults += "a small text afterwards is wrong\n";
    std::fputs(faults.c_str(), stderr);
    std::exit(faults.empty() ? 0 : 1);
}

// A refused block is reported, and the call returns an empty result, under a hook that returns, under the throw bit
// and under the default hook when it is not told to end the process.
TEST_F(OutOfMemory, ARefusedBlockIsReportedAndTheCallReturns) {
#ifdef SANITIZED_BUILD
    GTEST_SKIP() << limit_out_of_reach;
#else
    EXPECT_EXIT(
        {
            limit_address_space(std::size_t{1} << 30);
            run_calls_that_need_too_much();
        },
        testing::ExitedWithCode(0), "");
#endif
}

// Under the default hook a refused block ends the process with status 1 after the report, within a call of the
// library and in the program's own code alike.
TEST_F(OutOfMemory, UnderTheDefaultHookARefusedBlockEndsTheProcess) {
    const std::function<void()> refusals[] = {[] { zeros(4e4, 4e4); }, [] { Array(0, 40000, 40000); },
                                              [] { cell(4e4, 4e4); }};
    for (const auto& refuse : refusals) {
        EXPECT_EXIT(
            {
                use_default_hooks();
                qv_default_error_flags = error_print_bit | error_exit_bit;
                dup2(STDERR_FILENO, STDOUT_FILENO);
                limit_address_space(std::size_t{1} << 30);
                refuse();
                std::exit(0);
            },
            testing::ExitedWithCode(1), "Out of memory!");
    }
}

// Under the throw bit the report of a refusal is thrown as it is, even when the heap has not a byte left for it.
TEST_F(OutOfMemory, UnderTheThrowBitARefusalIsThrownWhenTheHeapIsFull) {
#ifdef SANITIZED_BUILD
    GTEST_SKIP() << limit_out_of_reach;
#else
    EXPECT_EXIT(
        {
            qv_set_error_handler(nullptr);
            qv_default_error_flags = error_throw_bit;
            limit_address_space(std::size_t{16} << 20);
            const FullHeap full;
            try {
                zeros(1000, 1000);
            } catch (char* message) {
                std::exit(std::string_view(message) == "Error: Out of memory!\n\n" ? 0 : 2);
            } catch (...) {
                std::exit(3);
            }
            std::exit(4);
        },
        testing::ExitedWithCode(0), "");
#endif
}

// Makes a text with the heap full in the program's own code, and exits with 0 if it was reported once and came out
// empty, and the next text is right.
[[maybe_unused]] void make_a_text_with_the_heap_full() {
    const std::string long_text(100000, 'a');
    limit_address_space(std::size_t{16} << 20);
    qv_set_error_handler(count_report);
    bool empty;
    {
        const FullHeap full;
        empty = TM(long_text.c_str()).size() == 0;
    }
    std::exit(report_counts().one_refusal() && empty && text(TM("ab")) == "ab" ? 0 : 1);
}

TEST_F(OutOfMemory, InTheProgramsOwnCodeATextWithoutRoomIsEmpty) {
#ifdef SANITIZED_BUILD
    GTEST_SKIP() << limit_out_of_reach;
#else
    EXPECT_EXIT(make_a_text_with_the_heap_full(), testing::ExitedWithCode(0), "");
#endif
}

// Transforms a prime length, for whose plan there is no room, and exits with 0 if that was reported once and gave an
// empty result, and the transform works once there is room.
[[maybe_unused]] void transform_without_room_for_a_plan() {
    const Array x = ones(1, 100003);
    limit_address_space(std::size_t{8} << 20);
    qv_set_error_handler(count_report);
    const bool refused = fft(x).size() == 0;
    const OutsideAddressSpaceLimit outside_limit;
    std::exit(report_counts().one_refusal() && refused && std::abs(scalar(real(fft(x)(1))) - 100003) < 1e-6 ? 0 : 1);
}

TEST_F(OutOfMemory, AnFftWithoutRoomForItsPlanIsRefused) {
    EXPECT_EXIT(transform_without_room_for_a_plan(), testing::ExitedWithCode(0), "");
}

// Closes every figure with the heap full, under a hook that returns and under the throw bit, then with room again, and
// exits with 0 if each full heap gave one report, the figure that stayed kept its axes, and the figures are gone at the
// end. The reports are counted without a block of the heap.
[[maybe_unused]] void close_every_figure_with_the_heap_full() {
    for (int k = 0; k < 2; ++k) {
        figure();
        plot(CL(colon(1, 3)));
    }
    const Array all = TM("all");
    limit_address_space(std::size_t{16} << 20);
    alarm(20);
    qv_set_error_handler(count_report);
    {
        const FullHeap full;
        figure_close(all);
    }
    qv_set_error_handler(nullptr);
    const int flags = std::exchange(qv_default_error_flags, error_throw_bit);
    std::string_view thrown;
    {
        const FullHeap full;
        try {
            figure_close(all);
        } catch (char* message) {
            thrown = message;
        }
    }
    qv_default_error_flags = flags;
    const bool axes_stay = isequal(get(gcf(), TM("CurrentAxes")), get(gcf(), TM("Children")));
    figure_close(all);
    const bool closed = isempty(get(0, TM("Children")));
    std::exit(report_counts().one_refusal() && thrown == "Error: Out of memory!\n\n" && axes_stay && closed ? 0 : 1);
}

// Closing every figure stops at one that cannot be closed for want of memory, and with room again all of them close.
TEST_F(OutOfMemory, ClosingEveryFigureStopsAtOneThatStays) {
#ifdef SANITIZED_BUILD
    GTEST_SKIP() << limit_out_of_reach;
#else
    EXPECT_EXIT(close_every_figure_with_the_heap_full(), testing::ExitedWithCode(0), "");
#endif
}

TEST_F(OutOfMemory, ACallThatNeedsACopyOfAnOperandIsRefusedAndTheNextOneWorks) {
#ifdef SANITIZED_BUILD
    GTEST_SKIP() << limit_out_of_reach;
#else
    EXPECT_EXIT(run_calls_that_need_a_copy(), testing::ExitedWithCode(0), "");
#endif
}

}  // namespace
