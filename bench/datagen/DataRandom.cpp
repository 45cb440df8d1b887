/*
 * Wraps one seeded 64-bit Mersenne Twister, so every uniform, log-normal and weighted draw of a
 * data set comes from the same sequence.
 */
#include "DataRandom.h"

#include <algorithm>
#include <cmath>

DataRandom::DataRandom(std::uint64_t seed)
    : m_engine(seed)
{
}

int DataRandom::range(int low, int high)
{
    return std::uniform_int_distribution<int>(low, high)(m_engine);
}

double DataRandom::unit()
{
    return std::uniform_real_distribution<double>(0.0, 1.0)(m_engine);
}

double DataRandom::activity(double sigma)
{
    // Mean 0 in log space puts the median factor at 1, and sigma sets how far customers spread
    // from it.
    return std::lognormal_distribution<double>(0.0, sigma)(m_engine);
}

QString DataRandom::digits(int count)
{
    QString s(count, QLatin1Char('0'));
    for (int i = 0; i < count; ++i)
        s[i] = QLatin1Char(char('0' + range(0, 9)));
    return s;
}

int DataRandom::weighted(const std::vector<double>& cumulative)
{
    // Scales a uniform draw to the last running sum and takes the first sum above it: sums {2, 5,
    // 6} and u = 4.1 give index 1. A weight of zero repeats the previous sum, so upper_bound
    // passes over it, and the min caps the index at the last entry.
    const double u = unit() * cumulative.back();
    const auto it = std::upper_bound(cumulative.begin(), cumulative.end(), u);
    return int(std::min<std::ptrdiff_t>(it - cumulative.begin(), std::ptrdiff_t(cumulative.size()) - 1));
}

std::vector<double> DataRandom::cumulative(const std::vector<double>& weights)
{
    // Weights {2, 3, 1} become {2, 5, 6}, the form weighted() searches.
    std::vector<double> sums(weights.size());
    double total = 0.0;
    for (std::size_t i = 0; i < weights.size(); ++i) {
        total += weights[i];
        sums[i] = total;
    }
    return sums;
}
