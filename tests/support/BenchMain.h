#pragma once

#include <QCoreApplication>

#include <benchmark/benchmark.h>

// The main function of a benchmark program: Qt's application object, then Google Benchmark.
#define ZELKORA_BENCHMARK_MAIN()                                                                   \
    int main(int argc, char** argv)                                                                \
    {                                                                                              \
        QCoreApplication app(argc, argv);                                                          \
        benchmark::Initialize(&argc, argv);                                                        \
        benchmark::RunSpecifiedBenchmarks();                                                       \
        benchmark::Shutdown();                                                                     \
        return 0;                                                                                  \
    }
