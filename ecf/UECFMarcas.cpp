// The members of the component family: their brand texts and national
// identification tables (code, model, SB version, searched in this order).
#include "ecf/UECFComponente.h"

namespace {

const TIdentificacaoECF kTabelaUrano[] = {
    {"460101", "ZPM/1EF", "1.00"},
    {"460102", "ZPM/1EF", "2.00"},
    {"460103", "ZPM/1EF", "3.00"},
    {"460104", "ZPM/1EF", "3.01"},
    {"460105", "ZPM/1EF", "2.01"},
    {"460106", "ZPM/1EF", "2.02"},
    {"460107", "ZPM/1EF", "4.00"},
    {"460108", "ZPM/1EF", "5.00"},
    {"460201", "URANO/2EFE", "1.00"},
    {"460202", "URANO/2EFE", "1.10"},
    {"460301", "URANO/1EFNF", "1.00"},
    {"460401", "URANO/1EFREST", "1.00"},
    {"460402", "URANO/1EFREST", "2.00"},
    {"460403", "URANO/1EFREST", "3.00"},
    {"460501", "URANO/2EFCR", "1.00"},
    {"460601", "URANO/1EFA", "1.00"},
    {"460701", "URANO/2EFC", "1.00"},
    {"460702", "URANO/2EFC", "2.01"},
    {"460703", "URANO/2EFC", "3.00"},
    {"460801", "KIT URANO EFC/2EFC", "4.41"},
    {"460901", "KIT URANO/2EFC", "1.00"},
    {"460902", "KIT URANO/2EFC", "4.41"},
    {"460903", "KIT URANO/2EFC", "2.01"},
    {"460904", "KIT URANO/2EFC", "3.00"},
    {"461001", "URANO/1E LOGGER", "1.00"},
    {"461101", "URANO/2E LOGGER", "1.00"},
    {"461201", "URANO/1FIT LOGGER", "2.00"},
    {"461202", "URANO/1FIT LOGGER", "2.63"},
    {"461203", "URANO/1FIT LOGGER", "03.00.00"},
    {"461204", "URANO/1FIT LOGGER", "03.02.00"},
    {"461205", "URANO/1FIT LOGGER", "03.02.01"},
    {"461206", "URANO/1FIT LOGGER", "03.03.00"},
    {"461207", "URANO/1FIT LOGGER", "03.03.04"},
    {"461301", "URANO/2EFC LOGGER", "2.00"},
    {"461401", "URANO/1FIM LOGGER", "2.00"},
    {"461501", "KIT UR/2EFC LOGGER", "2.00"},
    {"461601", "URANO/2EA LOGGER", "2.20"},
    {"461701", "KIT UR/2EA LOGGER", "2.20"},
    {"461801", "KIT UR/2EF LOGGER", "2.63"},
    {"461901", "URANO/3EF LOGGER", "V2.10"},
    {"462001", "URANO/3EFC LOGGER", "V2.10"},
    {"462101", "URANO/2FTMA LOGGER", "2.20"},
    {"462201", "URANO/2FMMO LOGGER", "2.20"},
    {"462301", "URANO/1EFC", "3.00"},
    {"462302", "URANO/1EFC", "4.00"},
    {"462303", "URANO/1EFC", "7.00"},
    {"462401", "URANO/1FIREST", "3.00"},
    {"462402", "URANO/1FIREST", "5.04"},
    {"462501", "URANO/2EFCO", "4.00"},
    {"462601", "KIT ECF-IF URANO/1EF", "1.00"},
    {"492601", "ZPM-200", "01.02.03"},
    {"492602", "ZPM-200", "01.03.00"},
    {"492603", "ZPM-200", "01.04.03"},
    {"492701", "ZPM-300", "01.02.03"},
    {"492702", "ZPM-300", "01.03.00"},
    {"492703", "ZPM-300", "01.04.00"},
};

const TIdentificacaoECF kTabelaElgin[] = {
    {"140101", "10000-S", "V1.0"},
    {"140102", "10000-S", "V1.1"},
    {"140103", "10000-S", "V1.2"},
    {"140104", "10000-S", "V4.2"},
    {"140105", "10000-S", "V6.2"},
    {"140106", "10000-S", "V5.2"},
    {"140201", "10000-S1", "V1.3"},
    {"140202", "10000-S1", "V2.3"},
    {"140203", "10000-S1", "V3.3"},
    {"140204", "10000-S1", "V5.3"},
    {"140301", "12000-S", "V2.1"},
    {"140302", "12000-S", "V5.1"},
    {"140401", "600-2E-OL", "FPO-400"},
    {"140501", "800-S", "V.01.000"},
    {"140502", "800-S", "V.02.200"},
    {"140601", "800-S2", "V1.0"},
    {"140701", "ELGIN FIT", "01.00.00"},
    {"140702", "ELGIN FIT", "01.00.08"},
    {"140801", "IF 400 1E-EP", "FPE-301"},
    {"140901", "IF 400 2E", "FPE-301"},
    {"140902", "IF 400 2E", "FPE-302"},
    {"141001", "IF 500 1E", "FCP-201"},
    {"141002", "IF 500 1E", "FCP-500"},
    {"141101", "IF 6000TH", "01.00.00"},
    {"141102", "IF 6000TH", "01.00.08"},
    {"141103", "IF 6000TH", "01.04.00"},
    {"141201", "FX7", "01.00.07"},
    {"141301", "X5", "01.00.07"},
    {"141401", "K", "01.00.01"},
    {"141402", "K", "01.00.04"},
    {"141403", "K", "01.00.05"},
    {"492601", "ZPM-200", "01.02.03"},
    {"492602", "ZPM-200", "01.03.00"},
    {"492603", "ZPM-200", "01.04.03"},
    {"492701", "ZPM-300", "01.02.03"},
    {"492702", "ZPM-300", "01.03.00"},
    {"492703", "ZPM-300", "01.04.00"},
};

const TIdentificacaoECF kTabelaSweda[] = {
    {"381701", "IF ST100", "01.00.03999"},
    {"381702", "IF ST100", "01.00.04999"},
    {"381703", "IF ST100", "02.00.00"},
    {"381704", "IF ST100", "02.00.01"},
    {"381801", "IF ST1000", "01.00.03999"},
    {"381802", "IF ST1000", "01.00.04999"},
    {"381901", "IF ST200", "01.00.01"},
    {"381902", "IF ST200", "01.00.05"},
    {"382001", "IF ST120", "01.00.01"},
    {"382002", "IF ST120", "01.00.05"},
    {"382101", "IF ST2000", "01.00.01"},
    {"382201", "IF ST2500", "01.00.05"},
};

const TIdentificacaoECF kTabelaEpson[] = {
    {"150101", "TM-H6000 FB", "01.00.00"},
    {"150102", "TM-H6000 FB", "01.01.01"},
    {"150103", "TM-H6000 FB", "01.02.00"},
    {"150104", "TM-H6000 FB", "01.06.00"},
    {"150501", "TM-H6000 FBII", "01.02.00"},
    {"150502", "TM-H6000 FBII", "01.03.00"},
    {"150503", "TM-H6000 FBII", "01.05.00"},
    {"150504", "TM-H6000 FBII", "01.07.00"},
    {"150401", "TM-T81 FBII", "01.00.00"},
    {"150402", "TM-T81 FBII", "01.00.04"},
    {"150403", "TM-T81 FBII", "01.02.00"},
    {"150404", "TM-T81 FBII", "01.03.00"},
    {"150405", "TM-T81 FBII", "01.05.00"},
    {"150406", "TM-T81 FBII", "01.07.00"},
    {"150601", "TM-T88 FBII", "01.02.00"},
    {"150602", "TM-T88 FBII", "01.03.00"},
    {"150603", "TM-T88 FBII", "01.05.00"},
    {"150604", "TM-T88 FBII", "01.07.00"},
    {"150701", "TM-T88 FBIII", "01.00.01"},
    {"150801", "TM-T81 FBIII", "01.00.01"},
    {"150901", "TM-H6000 FBIII", "01.00.01"},
};

template <std::size_t N>
constexpr int Linhas(const TIdentificacaoECF (&)[N]) {
  return int(N);
}

// Modelo, Marca, Nome, Prefixo, NaoImplementado, PrefixoTDM, ComEstado, EstadoMFDPorData, Epson, Tabela
const TMarcaComponente kUrano{ecfFiscNET, "URANO", "Urano", "Urano: ", "Não Implementado para Urano.",
                              "Urano: ", true, false, false, kTabelaUrano, Linhas(kTabelaUrano)};
const TMarcaComponente kElgin{ecfFiscNET, "ELGIN", "ELGIN", "Elgin: ", "Não Implementado para Elgin.",
                              "TElgin: ", true, true, false, kTabelaElgin, Linhas(kTabelaElgin)};
const TMarcaComponente kSweda{ecfSwedaSTX, "Sweda", "Sweda", "Sweda: ", "Não Implementado para Sweda.",
                              "TSweda: ", false, false, false, kTabelaSweda, Linhas(kTabelaSweda)};
const TMarcaComponente kEpson{ecfEpson, "Epson", "Epson", "Epson: ", "Não Implementado para Epson.",
                              "TEpson: ", true, true, true, kTabelaEpson, Linhas(kTabelaEpson)};

}  // namespace

TUrano::TUrano() : TECFComponente(kUrano) {}
TElgin::TElgin() : TECFComponente(kElgin) {}
TSweda::TSweda() : TECFComponente(kSweda) {}
TEpson::TEpson() : TECFComponente(kEpson) {}
