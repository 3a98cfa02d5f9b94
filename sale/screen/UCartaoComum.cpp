/*
 * Maps payment codes to kinds of card transaction, picks the flag list from company and settings,
 * and styles the card dialogs.
 */
#include "sale/screen/UCartaoComum.h"

#include "core/UConstantes.h"
#include "core/UFuncoesBanco.h"

#include <QtWidgets/QListWidget>

namespace CartaoComum {

std::optional<TTipoTransacao> TipoTransacaoDoTPag(int tPag) {
  if (tPag == 3) return ttCredito;
  if (tPag == 4) return ttDebito;
  if (tPag >= 10 && tPag <= 13) return ttVoucher;
  return std::nullopt;
}

// The settings are read just for a company in "CE". A missing VersaoNFe counts as 1, which gives
// the full list.
bool BandeirasListaCurta(QSqlDatabase conexao) {
  return Empresa.UF.toUpper() == QLatin1String("CE") &&
         GetConfig(QStringLiteral("NFe"), QStringLiteral("VersaoNFe"), 1, conexao).toInt() == 0 &&
         GetConfig(QStringLiteral("NFCe"), QStringLiteral("ativado"), false, conexao).toBool();
}

// Only the list's own font changes.
void ItensAltos(QListWidget* lista) {
  lista->setStyleSheet(QStringLiteral("QListWidget::item { height: 33px; }"));
  QFont f = lista->font();
  f.setPixelSize(16);
  lista->setFont(f);
}

void AplicarAparencia(QWidget* dialogo) {
  QFont f = dialogo->font();
  f.setPixelSize(14);
  f.setBold(true);
  dialogo->setFont(f);
}

}  // namespace CartaoComum
