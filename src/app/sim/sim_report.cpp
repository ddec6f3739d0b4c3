#include "app/sim/sim_report.h"

#include <fstream>
#include <stdexcept>

#include "app/sim/report_chart.h"

namespace app {

void WriteSimReport(const std::filesystem::path& report, const SimRun& run, const Autoplayer& autoplayer,
                    const nlohmann::ordered_json& summary) {
  std::ofstream rep(report);
  if (!rep) throw std::runtime_error("cannot write the report " + report.string());
  std::filesystem::path chart = report;
  chart.replace_extension(".svg");
  {
    std::vector<double> times, money, level, served;
    for (const SimSample& s : run.samples) {
      times.push_back(s.time);
      money.push_back(s.money);
      level.push_back(s.stageLevel);
      served.push_back(s.customersServed);
    }
    std::ofstream svg(chart);
    if (!svg) throw std::runtime_error("cannot write the report's chart " + chart.string());
    svg << LineChartSvg("Money, stage level and customers served over the run", times,
                        {{"money", "#d9822b", money}, {"stage level", "#3b7dd8", level},
                         {"customers served", "#2f9e5b", served}});
  }
  rep << "# Sushi Harbor headless run\n\n![How the run went](" << chart.filename().string() << ")\n\n"
      << autoplayer.Report() << "\n## Summary\n\n```json\n" << summary.dump(2) << "\n```\n";
}

}  // namespace app
