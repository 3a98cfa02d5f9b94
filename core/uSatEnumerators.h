#pragma once
// The codes of the CF-e data of a sale: goods origin, rounding rule, the ICMS
// situation codes of both tax regimes and the PIS and COFINS situation codes.
// Ordinals follow the declaration order.

#include <QtCore/QString>

#include <optional>

enum class TOrigemMercadoria {
  omNacional,
  omEstrangeiraImportacaoDireta,
  omEstrangeiraAdquiridaBrasil,
  omNacionalConteudoImportacaoSuperior40,
  omNacionalProcessosBasicos,
  omNacionalConteudoImportacaoInferiorIgual40,
  omEstrangeiraImportacaoDiretaSemSimilar,
  omEstrangeiraAdquiridaBrasilSemSimilar,
  omNacionalConteudoImportacaoSuperior70
};

enum class TIndicadorRegra { irArredondamento, irTruncamento, irSem };

enum class TCstCsosn {
  icmsVazio, icms00, icms10, icms20, icms30, icms40, icms41, icms45, icms50, icms51, icms60, icms70, icms80,
  icms81, icms90, cstPart10, cstPart90, cstRep41, csosn101, csosn102, csosn103, csosn201, csosn202, csosn203,
  csosn300, csosn400, csosn500, csosn900
};

enum class TCstPis {
  pis01, pis02, pis03, pis04, pis05, pis06, pis07, pis08, pis09, pis49, pis50, pis51, pis52, pis53, pis54, pis55,
  pis56, pis60, pis61, pis62, pis63, pis64, pis65, pis66, pis67, pis70, pis71, pis72, pis73, pis74, pis75, pis98,
  pis99, pisVazio
};

enum class TCstCofins {
  cof01, cof02, cof03, cof04, cof05, cof06, cof07, cof08, cof09, cof49, cof50, cof51, cof52, cof53, cof54, cof55,
  cof56, cof60, cof61, cof62, cof63, cof64, cof65, cof66, cof67, cof70, cof71, cof72, cof73, cof74, cof75, cof98,
  cof99, cofVazio
};

// The text of a code ("000", "102", "49"; empty for the empty members and
// the partition and ST-transfer members of TCstCsosn).
QString CstCsosnTexto(TCstCsosn cst);
QString CstPisTexto(TCstPis cst);
QString CstCofinsTexto(TCstCofins cst);
// The first member whose text equals the text exactly; none when no text
// matches (an empty text gives the empty member).
std::optional<TCstCsosn> CstCsosnDoTexto(const QString& cst);
std::optional<TCstPis> CstPisDoTexto(const QString& cst);
std::optional<TCstCofins> CstCofinsDoTexto(const QString& cst);
