// Runs a fuzz target (a LLVMFuzzerTestOneInput of this folder) on its own:
// first every input of the corpus folders given, then, for the seconds
// given, inputs mutated from them at random (bytes changed, inserted or
// removed, runs copied within or across inputs), from a seed that the run
// prints so that it can be repeated. A target that finds a fault aborts;
// the input it was given is then written to standard error in hex.
//
//   <target> [--seconds N] [--seed N] FOLDER...
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <unistd.h>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace {

using Input = std::vector<uint8_t>;

const Input* current = nullptr;

// Tells the input that made the target fail (only async-signal-safe calls).
void TellInput(int signal) {
    static const char digits[] = "0123456789abcdef";
    const char head[] = "\nfuzz target failed on the input (hex):\n";
    ssize_t ignored = write(2, head, sizeof head - 1);
    if (current)
        for (uint8_t byte : *current) {
            const char pair[2] = {digits[byte >> 4], digits[byte & 15]};
            ignored = write(2, pair, 2);
        }
    ignored = write(2, "\n", 1);
    (void)ignored;
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

void Run(const Input& input) {
    current = &input;
    LLVMFuzzerTestOneInput(input.data(), input.size());
    current = nullptr;
}

Input Mutate(const std::vector<Input>& pool, std::mt19937_64& random) {
    Input input = pool[random() % pool.size()];
    const int changes = 1 + static_cast<int>(random() % 8);
    for (int i = 0; i < changes; ++i) {
        const size_t at = input.empty() ? 0 : random() % (input.size() + 1);
        switch (random() % 6) {
            case 0:
                if (at < input.size()) input[at] ^= static_cast<uint8_t>(1u << (random() % 8));
                break;
            case 1:
                if (at < input.size()) input[at] = static_cast<uint8_t>(random());
                break;
            case 2: input.insert(input.begin() + at, static_cast<uint8_t>(random())); break;
            case 3:
                if (at < input.size()) input.erase(input.begin() + at);
                break;
            case 4: {  // a run of another input, spliced in
                const Input& other = pool[random() % pool.size()];
                if (other.empty()) break;
                const size_t from = random() % other.size();
                const size_t length = 1 + random() % std::min<size_t>(other.size() - from, 64);
                input.insert(input.begin() + at, other.begin() + from, other.begin() + from + length);
                break;
            }
            default:  // a value that sizes and counts often trip on
                if (at < input.size()) {
                    static const uint8_t edges[] = {0x00, 0x7f, 0x80, 0xff, 0xc0, 0xdc, 0xdd, 0xc7, 0xd7};
                    input[at] = edges[random() % std::size(edges)];
                }
                break;
        }
    }
    return input;
}

}  // namespace

int main(int argc, char** argv) {
    double seconds = 0;
    uint64_t seed = static_cast<uint64_t>(std::time(nullptr));
    std::vector<Input> pool;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--seconds" && i + 1 < argc) {
            seconds = std::atof(argv[++i]);
        } else if (arg == "--seed" && i + 1 < argc) {
            seed = std::strtoull(argv[++i], nullptr, 10);
        } else {
            for (const auto& entry : std::filesystem::directory_iterator(arg)) {
                std::ifstream file(entry.path(), std::ios::binary);
                pool.emplace_back(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
            }
        }
    }
    if (pool.empty()) {
        std::cerr << "no corpus: give the folders of the inputs to start from\n";
        return 2;
    }
    const size_t corpus = pool.size();
    std::signal(SIGABRT, TellInput);
    std::signal(SIGSEGV, TellInput);
    for (const Input& input : pool) Run(input);
    std::mt19937_64 random(seed);
    size_t runs = 0;
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < end) {
        const Input input = Mutate(pool, random);
        Run(input);
        ++runs;
        // Inputs that passed feed later mutations, a few at a time.
        if (runs % 64 == 0 && pool.size() < 4096) pool.push_back(input);
    }
    std::cout << corpus << " corpus inputs and " << runs << " mutated inputs passed (seed " << seed << ")\n";
    return 0;
}
