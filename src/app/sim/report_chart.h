#pragma once
// A small line chart as an SVG picture, for the headless run's report.
#include <string>
#include <vector>

namespace app {

struct ChartSeries {
  std::string name;
  std::string color;  // e.g. "#d9822b"
  std::vector<double> values;  // one per sample, same count in every series
};

// Times on the x axis (seconds), each series scaled to its own maximum so differently sized
// numbers share one picture; the legend gives each series' largest value.
std::string LineChartSvg(const std::string& title, const std::vector<double>& times,
                         const std::vector<ChartSeries>& series);

}  // namespace app
