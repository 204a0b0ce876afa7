#pragma once

// The malloc counter of the benchmark program (bench_signboard.cpp): every heap allocation,
// operator new included. Not counted under the sanitizers.
long BenchMallocCalls();
bool BenchMallocCounted();
