/*
 * Turns one finished run into three files that share a base name: an SVG chart, a JSON record and
 * a Markdown page. The chart is drawn from the samples in SimRun, while the page and the JSON come
 * from RunRecord. The page is written last, so by then the chart it links to is in place.
 */
#include "app/sim/sim_report.h"

#include <fstream>
#include <stdexcept>

#include <fmt/format.h>

#include "app/sim/report_chart.h"

namespace app {

void WriteTextFile(const std::filesystem::path& path, const std::string& text) {
  std::ofstream f(path, std::ios::binary);
  // The stream buffers, so a full disk may show only at the flush; left to the destructor, that
  // error would be lost. A failed open is caught here too.
  if (!(f << text) || !f.flush()) throw std::runtime_error("cannot write " + path.string());
}

void WriteSimReport(const std::filesystem::path& report, const SimRun& run, const RunRecord& record) {
  std::filesystem::path chart = report, data = report;
  chart.replace_extension(".svg");
  data.replace_extension(".json");
  // Parallel columns: index i in each one comes from the same sample.
  std::vector<double> times, money, level, served;
  for (const SimSample& s : run.samples) {
    times.push_back(s.time);
    money.push_back(s.money);
    level.push_back(s.stageLevel);
    served.push_back(s.customersServed);
  }
  WriteTextFile(chart, LineChartSvg("Money, stage level and customers served over the run", times,
                                    {{"money", "#d9822b", money}, {"stage level", "#3b7dd8", level},
                                     {"customers served", "#2f9e5b", served}}));
  WriteTextFile(data, ToJson(record).dump(2) + "\n");
  std::string md = "# Sushi Harbor headless run\n\n![How the run went](" + chart.filename().string() + ")\n\n";
  md += fmt::format("Seed {}, stage {}: {} after {:.1f} game minutes.\n\n", record.seed, record.stage,
                    record.finished ? "finished" : "not finished (" + record.why + ")", record.gameSeconds / 60.0);
  if (!record.steps.empty()) {
    md += "| step | took (game s) | cost | waiting for money |\n|---:|---:|---:|---:|\n";
    // A step from 100 to 220 s with 30 s short of money shows 25%; a step of no length shows 0%
    // instead of dividing by zero.
    for (const SimStep& s : record.steps)
      md += fmt::format("| {} | {:.1f} | {} | {:.0f}% |\n", s.step, s.end - s.start, s.cost,
                        s.end > s.start ? 100.0 * s.waitingForMoney / (s.end - s.start) : 0.0);
    md += "\n";
  }
  md += "## Timeline (the whole run)\n\n";
  for (const std::string& line : record.timeline) md += "    " + line + "\n";
  md += "\n## Summary\n\n```json\n" + record.summary.dump(2) + "\n```\n";
  WriteTextFile(report, md);
}

}  // namespace app
