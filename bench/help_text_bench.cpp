// The help text turned into paragraphs and links: a help text of the
// string table's size, and the largest text the window accepts (256 KiB
// of lines with words and addresses).

#include <string>

#include <benchmark/benchmark.h>

#include "src/library/HelpText.h"

namespace {

std::string Text(std::size_t bytes) {
    const std::string line =
        "<center>Title</center>\nSome words of help, then https://help.example.com/a/b?c=1 and more<br>words.\n";
    std::string text;
    while (text.size() + line.size() <= bytes) text += line;
    return text;
}

void BM_HelpTextParse(benchmark::State& state) {
    const std::string text = Text(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(tesselka::HelpText::Parse(text, false));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(text.size()));
}
BENCHMARK(BM_HelpTextParse)->Arg(2 * 1024)->Arg(256 * 1024)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
