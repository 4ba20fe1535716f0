#pragma once

#include <QString>

#include <cstdio>

// The benchmark's report on standard output, a line at a time, flushed at once so that a run
// watched in a terminal (or by a test) sees each step as it happens.
class BenchReport
{
public:
    explicit BenchReport(std::FILE *out)
        : m_out(out)
    {}

    void line(const QString &text = {}) const
    {
        std::fputs(text.toUtf8().constData(), m_out);
        std::fputc('\n', m_out);
        std::fflush(m_out);
    }

private:
    std::FILE *m_out;
};
