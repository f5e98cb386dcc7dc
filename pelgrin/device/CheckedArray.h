#pragma once

#include "DeviceIndexError.h"

#include <array>
#include <concepts>
#include <cstddef>
#include <cstdint>

// A fixed table indexed from 0 whose every access is range-checked. Elements start at zero.
// Floating-point indices are refused at compile time: their conversion could itself be
// undefined before any check ran.
template <typename T, std::size_t N> class CheckedArray
{
public:
    explicit CheckedArray(const char *name = "table") : m_name(name) {}

    T &operator()(std::int64_t index) { return m_items[checked(index)]; }
    const T &operator()(std::int64_t index) const { return m_items[checked(index)]; }
    T &at(std::int64_t index) { return m_items[checked(index)]; }
    const T &at(std::int64_t index) const { return m_items[checked(index)]; }

    template <std::floating_point F> T &operator()(F) = delete;
    template <std::floating_point F> const T &operator()(F) const = delete;
    template <std::floating_point F> T &at(F) = delete;
    template <std::floating_point F> const T &at(F) const = delete;

    static constexpr std::size_t size() { return N; }
    void fill(const T &value) { m_items.fill(value); }
    auto begin() const { return m_items.begin(); }
    auto end() const { return m_items.end(); }

private:
    std::size_t checked(std::int64_t index) const
    {
        if (index < 0 || index >= static_cast<std::int64_t>(N))
            throw DeviceIndexError(m_name, index, static_cast<std::int64_t>(N) - 1);
        return static_cast<std::size_t>(index);
    }

    std::array<T, N> m_items{};
    const char *m_name;
};
