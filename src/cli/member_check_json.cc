#include "cli/member_check_json.h"

#include <cmath>

namespace trellis::cli {
namespace {

nlohmann::ordered_json Number(double v) {
  return std::isfinite(v) ? nlohmann::ordered_json(v) : nlohmann::ordered_json();
}

}  // namespace

void AddMemberCheckJson(const aisc360::MemberCheck& c, nlohmann::ordered_json& j) {
  const aisc360::DesignMethod m = c.input.method;
  j["flexure"] = nullptr;
  if (c.flexure.outcome.ok()) {
    j["flexure"] = {{"Mn", c.flexure.Mn / 12},
                    {"available", c.Available(c.flexure) / 12},
                    {"limit_state", c.flexure.limit_state},
                    {"Lp", c.flexure.Lp / 12},
                    {"Lr", c.flexure.Lr / 12},
                    {"Cb", c.flexure.Cb}};
  }
  j["minor_flexure"] = nullptr;
  if (c.minor_flexure.outcome.ok()) {
    j["minor_flexure"] = {{"Mn", c.minor_flexure.Mn / 12},
                          {"available", c.Available(c.minor_flexure) / 12}};
  }
  j["shear"] = {{"Vn", c.shear.strength.nominal},
                {"available", c.shear.strength.Available(m)},
                {"Cv1", c.shear.cv}};
  j["minor_shear"] = nullptr;
  if (c.minor_shear_checked) {
    j["minor_shear"] = {{"Vn", c.minor_shear.strength.nominal},
                        {"available", c.minor_shear.strength.Available(m)},
                        {"Cv2", c.minor_shear.cv}};
  }
  j["compression"] = nullptr;
  if (c.axial == aisc360::AxialKind::kCompression) {
    j["compression"] = {{"Pn", c.compression.strength.nominal},
                        {"available", c.compression.strength.Available(m)},
                        {"Fcr", c.compression.fcr}};
  }
  j["tension"] = nullptr;
  if (c.axial == aisc360::AxialKind::kTension) {
    j["tension"] = {{"Pn", c.tension.strength.nominal},
                    {"available", c.tension.strength.Available(m)},
                    {"note", aisc360::kTensionRuptureNote}};
  }
  j["interaction"] = nullptr;
  if (!c.interaction.equation.empty()) {
    j["interaction"] = {{"ratio", Number(c.interaction.ratio)},
                        {"equation", c.interaction.equation}};
  }
  j["ratio"] = Number(c.ratio);
  j["governing"] = c.governing;
}

}  // namespace trellis::cli
