#pragma once

#include <QString>

#include <utility>
#include <variant>

// The value a reader produced, or why it could not: a text, or a typed reason that is put into
// words where it is shown. Readers of outside input return this instead of throwing across their
// boundary.
template<class T, class E = QString>
class Result
{
public:
    // An empty failure; awaiting helpers need a default value to fill in later.
    Result()
        : m_state(std::in_place_index<1>, E())
    {}

    Result(T value)
        : m_state(std::in_place_index<0>, std::move(value))
    {}

    static Result failure(E why) { return Result(std::in_place_index<1>, std::move(why)); }

    bool ok() const { return m_state.index() == 0; }
    explicit operator bool() const { return ok(); }

    const T &value() const & { return std::get<0>(m_state); }
    T &value() & { return std::get<0>(m_state); }
    T &&value() && { return std::get<0>(std::move(m_state)); }
    const E &error() const { return std::get<1>(m_state); }

private:
    template<std::size_t I, class V>
    Result(std::in_place_index_t<I> index, V &&v)
        : m_state(index, std::forward<V>(v))
    {}

    std::variant<T, E> m_state;
};
