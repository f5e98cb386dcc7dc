#pragma once

#include <vector>

// An even grid of bins on multiples of their width, into which amounts are spread evenly
// over an interval: what each bin receives is the share of the interval it covers.
class BinSpreading
{
public:
    // Bins covering [from, to], with `pad` empty bins more on each side.
    BinSpreading(double from, double to, double width, int pad);

    // Spreads `amount` over [from, to]; an interval of no width goes into its one bin.
    // Whatever lies outside the grid goes to its end bins.
    void spread(double from, double to, double amount);
    // Spreads `amount` and also `amount` times `value`, for weighted means.
    void spreadWeighted(double from, double to, double amount, double value);

    const std::vector<double> &values() const { return m_values; }
    const std::vector<double> &weightedValues() const { return m_weighted; }
    std::vector<double> centres() const;

private:
    std::size_t binOf(double position) const;
    void add(double from, double to, double amount, double value, bool weighted);

    double m_origin = 0.0;
    double m_width = 1.0;
    std::vector<double> m_values;
    std::vector<double> m_weighted;
};
