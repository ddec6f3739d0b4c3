/*
 * Builds the chart as one SVG string: the background, title and time axis first, then a line and a
 * legend entry for each series.
 */
#include "app/sim/report_chart.h"

#include <algorithm>

#include <fmt/format.h>

namespace app {

std::string LineChartSvg(const std::string& title, const std::vector<double>& times,
                         const std::vector<ChartSeries>& series) {
  const double w = 720, h = 320, left = 50, right = 20, top = 56, bottom = 40;
  const double plotW = w - left - right, plotH = h - top - bottom;
  // The last time must be the largest, since it sets the right end of the axis. The lower limit of
  // 1 keeps the division by tMax from meeting zero.
  const double tMax = times.empty() ? 1.0 : std::max(1.0, times.back());
  std::string svg = fmt::format(
      "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"{}\" height=\"{}\" font-family=\"sans-serif\" "
      "font-size=\"12\">\n<rect width=\"100%\" height=\"100%\" fill=\"#fffdf7\"/>\n"
      "<text x=\"{}\" y=\"22\" font-size=\"15\">{}</text>\n"
      "<line x1=\"{}\" y1=\"{}\" x2=\"{}\" y2=\"{}\" stroke=\"#999\"/>\n"
      "<text x=\"{}\" y=\"{}\">0 s</text><text x=\"{}\" y=\"{}\" text-anchor=\"end\">{:.0f} s</text>\n",
      w, h, left, title, left, top + plotH, left + plotW, top + plotH, left, h - 15, left + plotW, h - 15, tMax);
  double legendX = left;
  for (const ChartSeries& s : series) {
    double vMax = 0;
    for (double v : s.values) vMax = std::max(vMax, v);
    // SVG's y grows downwards, so heights are subtracted from the baseline at 56 + 224 = 280: half
    // the maximum lands at 168. Without a value above zero, scale 0 lays the line on the baseline.
    const double scale = vMax > 0 ? plotH / vMax : 0;
    std::string points;
    for (size_t i = 0; i < s.values.size() && i < times.size(); ++i)
      points += fmt::format("{:.1f},{:.1f} ", left + times[i] / tMax * plotW, top + plotH - s.values[i] * scale);
    svg += fmt::format("<polyline fill=\"none\" stroke=\"{}\" stroke-width=\"2\" points=\"{}\"/>\n", s.color, points);
    svg += fmt::format("<rect x=\"{}\" y=\"30\" width=\"12\" height=\"12\" fill=\"{}\"/>"
                       "<text x=\"{}\" y=\"40\">{} (max {:.0f})</text>\n",
                       legendX, s.color, legendX + 16, s.name, vMax);
    // Three entries start at 50, 250 and 450 within the width of 720.
    legendX += 200;
  }
  svg += "</svg>\n";
  return svg;
}

}  // namespace app
