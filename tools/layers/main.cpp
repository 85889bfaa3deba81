// layer_check [ROOT]: checks the includes of ROOT/app (default: the current
// folder) against ROOT/app/Layers.txt. Prints one line per problem and exits 1
// when there is any, else prints a summary and exits 0.
#include <cstdio>
#include <string>

#include "tools/layers/LayerCheck.h"

int main(int argc, char** argv) {
  const std::filesystem::path root = argc > 1 ? argv[1] : ".";
  const layers::Table table = layers::readTable(root / "app" / "Layers.txt");
  const layers::Report report = layers::check(table, root);
  for (const auto& problem : report.problems) std::printf("%s\n", problem.c_str());
  if (!report.ok()) {
    std::printf("layer check: %zu problem(s); the layers and the rules are in app/Layers.txt\n",
                report.problems.size());
    return 1;
  }
  std::size_t areas = 0;
  for (const auto& layer : table.layers) areas += layer.areas.size();
  std::printf("layer check: %zu layers, %zu areas, every include goes down (%zu allowed for now)\n",
              table.layers.size(), areas, table.allowed.size());
  std::string chain;
  for (const auto& area : report.longestChain) chain += (chain.empty() ? "" : " -> ") + area;
  std::printf("longest include chain: %zu areas (%s)\n", report.longestChain.size(), chain.c_str());
  return 0;
}
