#pragma once

#include <QList>
#include <QString>
#include <cstdint>
#include <random>
#include <vector>

// The one random source of a generated data set: the same seed gives the same
// data (on the same day, since dates count back from today).
class DataRandom
{
public:
    explicit DataRandom(std::uint64_t seed);

    // Uniform whole number in [low, high].
    int range(int low, int high);
    // Uniform number in [0, 1).
    double unit();
    bool chance(double probability) { return unit() < probability; }
    // Log-normal factor around 1, for how active a customer is.
    double activity(double sigma);
    // A digit string of the given length (leading zeros allowed).
    QString digits(int count);

    template <typename T> const T& pick(const QList<T>& items)
    {
        return items.at(range(0, int(items.size()) - 1));
    }

    // An index drawn with the given weights (the weights need not sum to 1).
    int weighted(const std::vector<double>& cumulative);
    // The running sums of the weights, as weighted() takes them.
    static std::vector<double> cumulative(const std::vector<double>& weights);

private:
    std::mt19937_64 m_engine;
};
