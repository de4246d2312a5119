// The gamma and beta functions, complete and incomplete. Formula numbers are those of the NIST Digital Library of
// Mathematical Functions (DLMF).
#include <algorithm>
#include <array>
#include <cfloat>
#include <iterator>
#include <numbers>
#include <optional>

#include "arith/scalar/real.h"

inline namespace arraxis {
namespace {

// Near the mean the series and the fractions need some sqrt(a) terms, so this serves parameters up to about 1e12.
constexpr int most_terms = 10'000'000;

// From here on, the terms that stirling_correction leaves out are below rounding.
constexpr double stirling_threshold = 15;

// exp(-x) underflows a little beyond this argument.
constexpr double largest_exp_argument = 700;

// From this a on, and for x within this fraction of a, Temme's expansion serves P(a, x): its terms fall below rounding
// before they diverge, and the series and fractions would need some sqrt(a) terms.
constexpr double temme_threshold = 20;
constexpr double temme_width = 0.5;

// The Taylor coefficients in eta of Temme's c_0 to c_11 (DLMF 8.12.8 and 8.12.9), highest degree first, worked out in
// rational arithmetic by tests/arith/temme_coefficients.py. They serve |eta| < 0.7, well inside the radius 2 sqrt(pi).
constexpr int temme_degree = 30;
constexpr double temme_coefficients[][temme_degree] = {
    {-4.770037049820485e-18, 1.1686939738559576e-17,  2.5305430097478883e-18,  -1.6522531216398162e-16,
     8.099521156704561e-16,  -1.9752288294349442e-15, -5.139111834242572e-16,  2.8534893807047445e-14,
     -1.392388722418162e-13, 3.371763262400985e-13,   1.1004392031956135e-13,  -5.0276692801141755e-12,
     2.4361948020667415e-11, -5.830772132550426e-11,  -2.5514193994946248e-11, 9.14769958223679e-10,
     -4.382036018453353e-09, 1.0261809784240309e-08,  6.707853543401498e-09,   -1.7665952736826078e-07,
     8.296711340953087e-07,  -1.85406221071516e-06,   -2.185448510679992e-06,  3.919263178522438e-05,
     -0.0001787551440329218, 0.0003527336860670194,   0.0011574074074074073,   -0.014814814814814815,
     0.08333333333333333,    -0.3333333333333333},
    {-3.406444194143029e-21,  2.812346653228875e-17,   -1.3854195302893971e-16, 3.4100308869333327e-16,
     8.286516239883097e-19,   -4.13125571381061e-15,   2.0291628823713425e-14,  -4.978339972369262e-14,
     -2.1671786527323313e-16, 5.996696365683689e-13,   -2.933186643771437e-12,  7.1624989648114856e-12,
     6.067215101604758e-14,   -8.56390702649298e-11,   4.162792991842583e-10,   -1.0091543710600413e-09,
     -1.7543241719747647e-11, 1.1951628599778148e-08,  -5.752545603517705e-08,  1.378633446915721e-07,
     4.647127802807434e-09,   -1.6120900894563446e-06, 7.64916091608111e-06,    -1.8098550334489977e-05,
     -4.018775720164609e-07,  0.00020576131687242798,  -0.0009902263374485596,  0.0026455026455026454,
     -0.003472222222222222,   -0.001851851851851852},
    {2.9020384270164786e-17,  -6.928881229347671e-17,  -9.000027395741211e-20,  7.868833639035156e-16,
     -3.737820398046405e-15,  8.859221872591127e-15,   1.8931876768373515e-17,  -9.905105763906907e-14,
     4.662239946390136e-13,   -1.0940640427884595e-12, -4.1689782251838634e-15, 1.197593554636698e-11,
     -5.5645956134363323e-11, 1.2872252400089318e-10,  9.428356159014678e-13,   -1.3670488396617114e-09,
     6.228974084922022e-09,   -1.409252991086752e-08,  -2.0477098421990866e-10, 1.4280614206064242e-07,
     -6.298992138380055e-07,  1.3721957309062934e-06,  3.423578734096138e-08,   -1.2760635188618728e-05,
     5.2923448829120125e-05,  -0.0001073665322636516,  2.0093878600823047e-06,  0.0007716049382716049,
     -0.0026813271604938273,  0.004133597883597883},
    {1.0735443641247309e-21,  -1.8200430439538226e-16, 8.415979290484816e-16,   -1.9405297673344544e-15,
     -2.58260790403495e-19,   2.045367122678285e-14,   -9.344688791517433e-14,  2.126978363279737e-13,
     6.208819573407901e-17,   -2.178219188018096e-12,  9.790998951171684e-12,   -2.1894761681963938e-11,
     -1.388823336813903e-14,  2.1541049775774907e-10,  -9.460496661855133e-10,  2.0620131815488797e-09,
     2.3928620439808118e-12,  -1.9111168485973655e-08, 8.099464905388083e-08,   -1.6958404091930278e-07,
     -2.7861080291528143e-11, 1.4230900732435883e-06,  -5.6749528269915965e-06, 1.1082654115347302e-05,
     -2.396505113867297e-07,  -7.561801671883977e-05,  0.00026772063206283885,  -0.0004691894943952557,
     0.00022947209362139917,  0.0006494341563786008},
    {-2.249383695648181e-16,  5.069021676310552e-16,   3.0552097557171355e-20,  -5.096082608472402e-15,
     2.2722958222901286e-14,  -5.045332069080094e-14,  -6.33859148489156e-18,   4.908815614809652e-13,
     -2.149246470613483e-12,  4.67927502665792e-12,    1.278600101629623e-15,   -4.356323005056618e-11,
     1.86023389685045e-10,    -3.9409233028046403e-10, -2.3024517174528067e-13, 3.4463580499464896e-09,
     -1.4189739437803219e-08, 2.8865829742708783e-08,  2.956794137544049e-11,   -2.292934834000805e-07,
     8.907507532205309e-07,   -1.6954149536558305e-06, 2.507497226237533e-10,   1.1375726970678419e-05,
     -3.968365047179435e-05,  6.641498215465122e-05,   -1.4638452578843418e-06, -0.0002990724803031902,
     0.0007840392217200666,   -0.0008618882909167117},
    {-8.800389458732369e-22,  1.4925242636202885e-15,  -6.523214701424697e-15,  1.4193390236794701e-14,
     1.8987240764284076e-19,  -1.3249659916340829e-13, 5.680743584990564e-13,   -1.210902069055155e-12,
     -3.661886712685252e-17,  1.0799129993116828e-11,  -4.513426216163278e-11,  9.358944242306784e-11,
     5.192679165254041e-15,   -7.840924253697429e-10,  3.162417628774568e-09,   -6.306194500013523e-09,
     -1.7989466721743514e-14, 4.8240967037894184e-08,  -1.8447187191171344e-07, 3.4652846491085265e-07,
     -3.252473551298454e-10,  -2.291481176508095e-06,  8.018470256334202e-06,   -1.3594048189768693e-05,
     1.419062920643967e-07,   6.797780477937208e-05,   -0.00019932570516188847, 0.0002772753244959392,
     -6.972813758365857e-05,  -0.00033679855336635813},
    {2.165145485964643e-15,   -4.632065942001605e-15,  -2.5344679379178804e-20, 4.179066786051478e-14,
     -1.7612674046201426e-13, 3.6902800842763465e-13,  4.710976121367431e-18,   -3.1799163902367977e-12,
     1.3065700536611057e-11,  -2.6639822008536144e-11, -7.613230520476153e-16,  2.1598224929232125e-10,
     -8.575492823577594e-10,  1.6846058979264062e-09,  8.649648858010293e-14,   -1.2545415020710383e-08,
     4.7435958880408125e-08,  -8.828600746330484e-08,  2.338630673826657e-13,   5.788792863149004e-07,
     -2.0291327396058603e-06, 3.465155368803609e-06,   -3.0796134506033047e-09, -1.8329116582843375e-05,
     5.61168275310625e-05,    -8.153969367561969e-05,  7.902353232660328e-07,   0.0002708782096718045,
     -0.0005921664373536939,  0.0005313079364639922},
    {1.1708345473797399e-21,  -1.5112948371679396e-14, 6.278922059147728e-14,   -1.2969794421692939e-13,
     -2.0467988447416678e-19, 1.0865561947091654e-12,  -4.403168815871311e-12,  8.856689099669639e-12,
     2.589986387486848e-17,   -6.995796092070568e-11,  2.7437977643314844e-10,  -5.327994173877286e-10,
     -3.881002251019412e-17,  3.887645959386175e-09,   -1.4578352908731272e-08, 2.695423606288966e-08,
     -1.297447328701544e-12,  -1.7562973359060463e-07, 6.166714376110408e-07,   -1.0595367014026043e-06,
     4.93875893393627e-10,    5.7876949497350525e-06,  -1.8263488805711332e-05, 2.7744451511563645e-05,
     -1.2741009095484485e-07, -0.00010976582244684731, 0.0002812695154763237,   -0.00033493161081142234,
     5.171790908260592e-05,   0.00034436760689237765},
    {-2.5337819883238846e-14, 5.171393693611211e-14,   3.3823327480704694e-20,  -4.2316254586191543e-13,
     1.6953089140808568e-12,  -3.3721464474854593e-12, -5.090418699993299e-18,  2.6077347197254926e-11,
     -1.0127287556389682e-10, 1.9484714275467745e-10,  5.382058999060575e-16,   -1.3991589583935709e-09,
     5.213214492280807e-09,   -9.590386497425686e-09,  6.597703826733e-16,      6.220228804018927e-08,
     -2.1867506700122867e-07, 3.773587741611098e-07,   -1.7213731432817144e-11, -2.1075476666258803e-06,
     6.783342904865167e-06,   -1.0595271125805195e-05, 4.557909867922708e-09,   4.629953263691304e-05,
     -0.00012783517679769218, 0.00016644846642067547,  -6.969091458420552e-07,  -0.000438297098541721,
     0.0008394987206720873,   -0.0006526239185953094},
    {-1.9887568468966824e-21, 1.8518691673758749e-13,  -7.347967787383142e-13,  1.4479903729175772e-12,
     2.3327607706802836e-19,  -1.1002224534207725e-11, 4.23827232834492e-11,    -8.093153869465787e-11,
     -1.8877498501697116e-19, 5.737013552805138e-10,   -2.1267304792235634e-09, 3.896947075815478e-09,
     -1.0225912098215092e-14, -2.5184812301826817e-08, 8.862466778790695e-08,   -1.534469519070206e-07,
     3.6886101871706966e-12,  8.708234177864641e-07,   -2.8427815022504407e-06, 4.5284535953805374e-06,
     -8.858589014125599e-10,  -2.1073920183404862e-05, 6.105192082501531e-05,   -8.479507117068503e-05,
     1.819700838046515e-07,   0.00027750107634328704,  -0.0006401475260262758,  0.0006782308837667328,
     -7.204895416020011e-05,  -0.0005967612901927463},
    {3.542815745370807e-13,  -6.926251638432814e-13,  -5.749162558269406e-20, 5.185233656748139e-12,
     -1.983951296757828e-11, 3.764774955354384e-11,   5.79487516340376e-18,   -2.6405338676507616e-10,
     9.748026254873165e-10,  -1.7804938269892715e-09, 3.964274685356394e-18,  1.1474026743371964e-08,
     -4.040787734999483e-08, 7.014504316366825e-08,   -1.756787766632329e-13, -4.029569309210103e-07,
     1.329369701097492e-06,  -2.148256587345626e-06,  4.8435226265680926e-11, 1.044986828530338e-05,
     -3.127053674781734e-05, 4.5284402370562144e-05,  -8.1301893922785e-09,   -0.00016858853767910798,
     0.00042735056665392886, -0.0005087450129309319,  9.9324041226423e-07,    0.0011089369134596636,
     -0.0019144384985654776, 0.0013324454494800656},
    {3.3260696116585926e-21,  -2.700750630126185e-12, 1.027416566641991e-11,   -1.939350490392558e-11,
     -1.670378498659395e-21,  1.3481607129399748e-10, -4.959878251733084e-10,  9.035460439133513e-10,
     -1.3328212875828647e-16, -5.809173863328336e-09, 2.0470855345905963e-08,  -3.5609886164949055e-08,
     4.6714772409838506e-14,  2.0653236975414888e-07, -6.869339637952674e-07,  1.1223224418895174e-06,
     -1.1024320105776174e-11, -5.641377387290428e-06, 1.7281818956040464e-05,  -2.5779417251947842e-05,
     2.12114184918303e-09,    0.00010449513336495887, -0.00028143901463712157, 0.0003623502508476469,
     -3.99127055299192e-07,   -0.0010108559391263003, 0.00213896861856891,     -0.0020633421035543276,
     0.00016251626278391583,  0.001579727660730835}};

// 0! to 170!, the last that is finite. std::tgamma misses even those that a double holds exactly.
constexpr auto factorials = [] {
    std::array<double, 171> table{1};
    long double product = 1;
    for (std::size_t n = 1; n < table.size(); ++n) table[n] = static_cast<double>(product *= n);
    return table;
}();

// ln Gamma(a) - ((a - 1/2) ln a - a + ln sqrt(2 pi)), by DLMF 5.11.1.
double stirling_correction(double a) {
    constexpr double series[] = {-691.0 / 360360, 1.0 / 1188, -1.0 / 1680, 1.0 / 1260, -1.0 / 360, 1.0 / 12};
    return horner(series, std::size(series), 1 / (a * a)) / a;
}

// ln(1 + t) - t, for t > -1, without the cancellation near 0: with s = t / (2 + t), ln(1 + t) = 2 atanh(s) and
// t - 2 s = s t.
template <class Real>
Real log1p_minus(Real t) {
    if (std::fabs(t) > Real(0.5)) return std::log1p(t) - t;
    const Real s = t / (2 + t);
    const Real square = s * s;
    // |s| <= 1/3, so that the terms of 2 (s^3 / 3 + s^5 / 5 + ...) beyond the 45th power are below even the rounding
    // of a long double.
    Real series = 0;
    for (int n = 45; n >= 3; n -= 2) series = series * square + Real(1) / n;
    return 2 * s * square * series - s * t;
}

// x^a exp(-x) / Gamma(a + 1). For a large a the three huge factors cancel on paper, not in floating point.
double poisson_term(double x, double a) {
    if (a < stirling_threshold) {
        const double numerator =
            x < largest_exp_argument ? std::pow(x, a) * std::exp(-x) : std::exp(a * std::log(x) - x);
        return numerator / qv_gamma(a + 1);
    }
    const double excess = (x - a) / a;
    const double log_ratio = excess > -0.5 ? std::log1p(excess) : std::log(x / a);
    return std::exp(a * (log_ratio - excess) - stirling_correction(a)) / std::sqrt(2 * std::numbers::pi * a);
}

struct FractionTerm {
    double numerator;
    double denominator;
};

// b0 + a1 / (b1 + a2 / (b2 + ...)), where term(n) gives an and bn; NaN when it does not converge. The modified method
// of Lentz carries ratios of successive convergents, which cannot overflow.
template <class Terms>
double continued_fraction(double b0, Terms term) {
    const auto nonzero = [](double x) { return x == 0 ? DBL_MIN / DBL_EPSILON : x; };
    double value = nonzero(b0);
    double numerator_ratio = value;
    double denominator_ratio = 0;
    for (int n = 1; n <= most_terms; ++n) {
        const FractionTerm next = term(n);
        numerator_ratio = nonzero(next.denominator + next.numerator / numerator_ratio);
        denominator_ratio = 1 / nonzero(next.denominator + next.numerator * denominator_ratio);
        const double factor = numerator_ratio * denominator_ratio;
        value *= factor;
        if (!(std::fabs(factor - 1) > DBL_EPSILON)) return value;
    }
    return qv_nan();
}

// P(a, x) / poisson_term(x, a) for x < a + 1, by DLMF 8.7.1.
double lower_gamma_series(double x, double a) {
    double term = 1;
    double sum = 1;
    for (int n = 1; n <= most_terms; ++n) {
        term *= x / (a + n);
        sum += term;
        if (term <= DBL_EPSILON / 2 * sum) return sum;
    }
    return qv_nan();
}

// (1 - P(a, x)) / poisson_term(x, a) for x >= a + 1, by the even part of DLMF 8.9.2.
double upper_gamma_fraction(double x, double a) {
    return a / continued_fraction(x - a + 1, [=](double n) { return FractionTerm{n * (a - n), x - a + 1 + 2 * n}; });
}

// I_x(a, b) with y = 1 - x, by DLMF 8.17.22, which converges fast for x < (a + 1) / (a + b + 2).
double beta_fraction(double x, double y, double a, double b) {
    const double c = a + b;
    // This is x^a y^b / (a B(a, b)) for any scale; with the scale c each term is near its peak and so in range.
    const double scale = std::max(c, 1.0);
    const double factor = poisson_term(scale * x, a) * (poisson_term(scale * y, b) / poisson_term(scale, c)) * (b / c);
    const auto term = [=](int n) {
        const double m = n / 2;
        const double first = n % 2 == 0 ? m : -(a + m);
        const double second = n % 2 == 0 ? b - m : c + m;
        return FractionTerm{first / (a + (n - 1)) * (second / (a + n)) * x, 1};
    };
    return factor == 0 ? 0 : factor / continued_fraction(1, term);
}

// P(a, x) and Q(a, x) by Temme's uniform expansion, DLMF 8.12.3 and 8.12.4, as DiDonato and Morris use it (ACM TOMS 12,
// 1986): Q = erfc(eta sqrt(a / 2)) / 2 + R with R = exp(-a eta^2 / 2) / sqrt(2 pi a) sum c_k(eta) / a^k, where eta^2 /
// 2 = x / a - 1 - ln(x / a) and eta has the sign of x - a. Both terms carry the factor exp(-a eta^2 / 2), whose
// exponent is taken in extended precision: in double precision its rounding error, times a, would reach the result.
struct GammaRatios {
    double p, q;
};

GammaRatios temme_gamma(double x, double a) {
    using Wide = long double;
    const Wide half_square = -log1p_minus((Wide(x) - a) / a);
    const double eta = std::copysign(static_cast<double>(std::sqrt(2 * half_square)), x - a);
    double sum = 0;
    for (int k = std::size(temme_coefficients) - 1; k >= 0; --k) {
        sum = sum / a + horner(temme_coefficients[k], temme_degree, eta);
    }
    const double decay = static_cast<double>(std::exp(-a * half_square));
    const double normal_tail = 0.5 * qv_erfcx(static_cast<double>(std::sqrt(a * half_square)));
    const double correction = sum / std::sqrt(2 * std::numbers::pi * a);
    if (eta < 0) {
        const double p = decay * (normal_tail - correction);
        return {p, 1 - p};
    }
    const double q = decay * (normal_tail + correction);
    return {1 - q, q};
}

// Q(a, x) = 1 - P(a, x), formed directly where it is the smaller, by the routes of qv_gammainc.
double upper_gamma(double x, double a) {
    if (a >= temme_threshold && std::fabs(x - a) <= temme_width * a) return std::clamp(temme_gamma(x, a).q, 0.0, 1.0);
    const double factor = poisson_term(x, a);
    if (factor == 0) return x < a;
    if (x - a < 1) return std::max(1 - factor * lower_gamma_series(x, a), 0.0);
    return factor * upper_gamma_fraction(x, a);
}

// ln B(small, large) for large >= stirling_threshold, from Stirling's formula for ln Gamma, in which the leading terms
// of ln Gamma(large) - ln Gamma(small + large) cancel on paper.
double log_beta_by_stirling(double small, double large) {
    const double sum = small + large;
    const double corrections = stirling_correction(large) - stirling_correction(sum);
    if (small < stirling_threshold) {
        return qv_gammaln(small) + small * (1 - std::log(sum)) - (large - 0.5) * std::log1p(small / large) +
               corrections;
    }
    // (small - 1/2) ln small + (large - 1/2) ln large - (sum - 1/2) ln sum, regrouped into terms of one sign.
    return 0.5 * std::log(2 * std::numbers::pi / sum) + (small - 0.5) * std::log(small / sum) +
           (large - 0.5) * std::log1p(-small / sum) + (stirling_correction(small) + corrections);
}

// Power series in one variable, cut after a fixed number of terms, lowest degree first.
constexpr int series_length = 30;
using Series = std::array<double, series_length>;

Series product(const Series& f, const Series& g) {
    Series h{};
    for (int i = 0; i < series_length; ++i) {
        for (int j = 0; i + j < series_length; ++j) h[i + j] += f[i] * g[j];
    }
    return h;
}

// 1 / f, for f[0] != 0.
Series reciprocal(const Series& f) {
    Series h{};
    h[0] = 1 / f[0];
    for (int n = 1; n < series_length; ++n) {
        double sum = 0;
        for (int k = 1; k <= n; ++k) sum += f[k] * h[n - k];
        h[n] = -sum * h[0];
    }
    return h;
}

// sqrt(f), for f[0] == 1.
Series square_root(const Series& f) {
    Series h{};
    h[0] = 1;
    for (int n = 1; n < series_length; ++n) {
        double sum = 0;
        for (int k = 1; k < n; ++k) sum += h[k] * h[n - k];
        h[n] = (f[n] - sum) / 2;
    }
    return h;
}

double value_of(const Series& f, int terms, double x) {
    double value = 0;
    for (int n = terms - 1; n >= 0; --n) value = value * x + f[n];
    return value;
}

// From these parameters on, Temme's expansion serves I_x(a, b) near the mean, with this many of its terms: the
// continued fraction would need some sqrt(a + b) terms, and lose as many rounding errors.
constexpr double beta_temme_threshold = 100;
constexpr int beta_temme_terms = 8;

// I_x(a, b) by Temme's uniform expansion (Temme, Special Functions, 1996, 11.3.3), or nothing where x is too far from
// the mean for it. With r = a + b, p = a / r and q = b / r, the integrand of B(a, b) I_x(a, b) becomes
// exp(-r eta^2 / 2) f(eta), where -eta^2 / 2 = p ln(t / p) + q ln((1 - t) / q) and f(eta) = eta / (t - p). Integration
// by parts, with f_0 = f, A_k = f_k(0), g_k = (f_k - A_k) / eta and f_(k+1) = g_k', gives
// I = erfc(-xi sqrt(r / 2)) / 2 - exp(-r xi^2 / 2) / sqrt(2 pi r) sum g_k(xi) / r^k / sum A_k / r^k, where xi is the
// eta of t = x. Each f_k is a power series in eta, which converges within sqrt(4 pi min(p, q)).
std::optional<double> temme_beta(double x, double a, double b) {
    using Wide = long double;
    const double r = a + b;
    const double p = a / r;
    const double q = b / r;
    // r (x - p) = x b - (1 - x) a, with the products and 1 - x exact, as the exponent below is about r (x - p)^2.
    const double y = 1 - x;
    const double y_low = (1 - y) - x;  // 1 - x = y + y_low exactly
    const double xb = x * b, ya = y * a;
    const Wide excess = (Wide(xb) - ya) + (Wide(std::fma(x, b, -xb)) - std::fma(y, a, -ya)) - Wide(y_low) * a;
    const Wide exponent = -(a * log1p_minus(excess / a) + b * log1p_minus(-excess / b));
    const double xi = std::copysign(static_cast<double>(std::sqrt(2 * exponent / r)), static_cast<double>(excess));
    const double radius = std::sqrt(4 * std::numbers::pi * std::min(p, q));
    if (!(std::fabs(xi) < radius / 4)) return std::nullopt;

    // With t - p = sqrt(p q) v: eta^2 = v^2 (1 + sum e_j v^j), and so eta = v h(v).
    const double s = std::sqrt(p * q);
    const double ratio = std::sqrt(q / p);
    Series square{1};
    for (int j = 1; j < series_length; ++j) {
        square[j] = -2.0 / (j + 2) * ((j % 2 == 1 ? q : -q) * std::pow(ratio, j) - p * std::pow(ratio, -j));
    }
    // Lagrange's inversion: v = sum b_n eta^n with b_n = [v^(n - 1)] h(v)^(-n) / n; then f = 1 / (s v / eta).
    const Series inverse_h = reciprocal(square_root(square));
    Series power = inverse_h;
    Series quotient{};  // v / eta
    for (int n = 1; n <= series_length; ++n) {
        quotient[n - 1] = power[n - 1] / n;
        if (n < series_length) power = product(power, inverse_h);
    }
    Series f = reciprocal(quotient);
    for (double& coefficient : f) coefficient /= s;

    double numerator = 0, denominator = 0, scale = 1;
    for (int k = 0, terms = series_length; k < beta_temme_terms; ++k, terms -= 2, scale /= r) {
        denominator += f[0] * scale;
        Series g{};
        for (int n = 1; n < terms; ++n) g[n - 1] = f[n];
        numerator += value_of(g, terms - 1, xi) * scale;
        f = {};
        for (int n = 1; n < terms - 1; ++n) f[n - 1] = n * g[n];
    }
    const double decay = static_cast<double>(std::exp(-exponent));
    const double normal_tail = 0.5 * qv_erfcx(static_cast<double>(std::sqrt(exponent)));
    const double correction = numerator / denominator / std::sqrt(2 * std::numbers::pi * r);
    return xi < 0 ? decay * (normal_tail - correction) : 1 - decay * (normal_tail + correction);
}

// I_x(a, b) for one small parameter and one large, as a series of incomplete gamma functions (Temme, Special
// Functions, 1996, 11.3.3; DiDonato and Morris, ACM TOMS 18, 1992, whose BGRAT sums it): with the small parameter s,
// the large one l and T = l + (s - 1) / 2, the substitution t = 1 - e^-u and (sinh(u / 2) / (u / 2))^(s - 1) =
// sum c_n u^(2n) give I_t(s, l) = G sum c_n (s)_(2n) / T^(2n) P(s + 2n, -T ln(1 - t)), with G = Gamma(s + l) /
// (Gamma(l) T^s), and 1 - I_t(s, l) alike with Q. Its limit is P(s, l t), and its terms fall like
// ((s - 1) (s + 2n)^2 / (24 T^2))^n / n!; nothing where they do not fall fast enough.
constexpr double beta_gamma_series_threshold = 1000;
constexpr int beta_gamma_series_terms = 10;

std::optional<double> beta_by_gamma_series(double x, double a, double b) {
    const bool small_a = a < b;
    const double s = small_a ? a : b, l = small_a ? b : a;
    // z = -T ln(1 - t), where t is x or 1 - x. The gamma functions are as sensitive to z as the result is to x, and so
    // take z as a double and a first-order correction for the rest.
    using Wide = long double;
    const Wide big_t = l + (Wide(s) - 1) / 2;
    const Wide wide_z = big_t * (small_a ? -std::log1p(-Wide(x)) : -std::log(Wide(x)));
    const double z = static_cast<double>(wide_z), z_rest = static_cast<double>(wide_z - z);
    // ln G, from Stirling's formula, in terms that are all of the order s^2 / l.
    const double log_g = (l + s - 0.5) * log1p_minus(s / l) + s * (s - 0.5) / l - s * std::log1p((s - 1) / (2 * l)) +
                         (stirling_correction(l + s) - stirling_correction(l));
    // ln(sinh(u / 2) / (u / 2)) = sum B_2k u^(2k) / (2k (2k)!), from the Bernoulli numbers B_2 to B_20.
    constexpr double logarithm_series[beta_gamma_series_terms] = {
        1.0 / 24,
        -1.0 / 2880,
        1.0 / 181440,
        -1.0 / 9676800,
        1.0 / 479001600,
        -691.0 / 15692092416000,
        1.0 / 1046139494400,
        -3617.0 / 510 / (16 * 20922789888000.0),
        43867.0 / 798 / (18 * 6402373705728000.0),
        -174611.0 / 330 / (20 * 2432902008176640000.0),
    };
    // P where the small parameter is a, and Q where it is b, as I_x(a, b) = 1 - I_(1-x)(b, a).
    const bool lower = small_a;
    double poisson = poisson_term(z, s);  // z^(s + k) e^-z / Gamma(s + k + 1), k = 0 at first
    // dP(s, z) / dz = s z^(s - 1) e^-z / Gamma(s + 1).
    const double slope = z_rest * poisson * s / z;
    double ratio = lower ? qv_gammainc(z, s) + slope : upper_gamma(z, s) - slope;
    std::array<double, beta_gamma_series_terms + 1> c{1};
    double weight = 1, sum = ratio;
    for (int n = 1; n <= beta_gamma_series_terms; ++n) {
        double cn = 0;
        for (int k = 1; k <= n; ++k) cn += k * logarithm_series[k - 1] * c[n - k];
        c[n] = cn * (s - 1) / n;
        weight *= (s + 2 * n - 2) / double(big_t) * ((s + 2 * n - 1) / double(big_t));
        // P(v + 1, z) = P(v, z) - z^v e^-z / Gamma(v + 1), and Q the other way (DLMF 8.8.5).
        for (int step = 0; step < 2; ++step) {
            ratio += lower ? -poisson : poisson;
            poisson *= z / (s + 2 * n - 1 + step);
        }
        const double term = c[n] * weight * ratio;
        sum += term;
        if (std::fabs(term) < DBL_EPSILON / 16 * std::fabs(sum)) return std::exp(log_g) * sum;
    }
    return std::nullopt;
}

}  // namespace

double qv_gamma(double x) {
    if (std::isfinite(x) && is_whole(x)) {
        if (x < 0) return qv_inf();
        if (x >= 1 && x <= factorials.size()) return factorials[static_cast<int>(x) - 1];
    }
    return std::tgamma(x);
}

// std::lgamma would write the sign to a global variable.
double qv_gammaln(double x) {
    int sign_of_gamma = 0;
    return x < 0 ? qv_nan() : ::lgamma_r(x, &sign_of_gamma);
}

double qv_gammainc(double x, double a) {
    if (!(x >= 0 && a >= 0)) return qv_nan();
    if (std::isinf(x)) return 1;
    if (x == 0 || std::isinf(a)) return 0;
    if (a >= temme_threshold && std::fabs(x - a) <= temme_width * a) return std::clamp(temme_gamma(x, a).p, 0.0, 1.0);
    const double factor = poisson_term(x, a);
    if (factor == 0) return x > a;
    if (x - a < 1) return std::min(factor * lower_gamma_series(x, a), 1.0);
    return 1 - factor * upper_gamma_fraction(x, a);
}

double qv_beta(double z, double w) {
    if (!(z >= 0 && w >= 0)) return qv_nan();
    const double small = std::min(z, w);
    const double large = std::max(z, w);
    if (large < stirling_threshold) return qv_gamma(large) / qv_gamma(z + w) * qv_gamma(small);
    return std::exp(log_beta_by_stirling(small, large));
}

double log_beta(double z, double w) {
    const double small = std::min(z, w);
    const double large = std::max(z, w);
    const bool by_stirling = small >= 0 && large >= stirling_threshold && large < qv_inf() && !std::isnan(z + w);
    return by_stirling ? log_beta_by_stirling(small, large) : qv_gammaln(z) + qv_gammaln(w) - qv_gammaln(z + w);
}

double qv_betainc(double x, double a, double b) {
    if (x == 0 && a > 0) return 0;
    if (!(x > 0 && x <= 1 && a >= 0 && b >= 0)) return qv_nan();
    if (x == 1) return b > 0 ? 1 : qv_nan();
    // A zero or infinite parameter puts all the weight at one end.
    const bool weight_at_0 = a == 0 || std::isinf(b);
    const bool weight_at_1 = b == 0 || std::isinf(a);
    if (weight_at_0 || weight_at_1) return weight_at_0 && weight_at_1 ? qv_nan() : weight_at_0;
    if (std::min(a, b) < beta_temme_threshold && std::max(a, b) >= beta_gamma_series_threshold) {
        if (const auto value = beta_by_gamma_series(x, a, b)) return std::clamp(*value, 0.0, 1.0);
    }
    if (std::min(a, b) >= beta_temme_threshold) {
        if (const auto value = temme_beta(x, a, b)) return std::clamp(*value, 0.0, 1.0);
    }
    const double value = x < (a + 1) / (a + b + 2) ? beta_fraction(x, 1 - x, a, b) : 1 - beta_fraction(1 - x, x, b, a);
    return std::clamp(value, 0.0, 1.0);
}

}  // namespace arraxis
