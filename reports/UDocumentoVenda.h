#pragma once
// UDocumentoVenda: what the sale proposal and the delivery receipt print in
// their text forms: the 80-column continuous-form text and the 48-column
// roll text for dot-matrix printers (written through TImpressoraTexto),
// and the receipt printer's lines and fonts; and the few rows the documents
// read (the station's dot-matrix printers, the additional observation, the
// instalments of a finished sale, the late-payment fine and interest).
//
// Items: the sale's lines in order, less those whose Cancelado is "S".
// Money in fixed notation with a decimal comma ("150,00"); dates
// "dd/MM/yyyy hh:mm:ss".  Texts longer than their columns are never cut
// where the layout only pads (the company's telephone).  A receipt-printer
// name too long for its line goes on in further lines, nothing lost.
//
// Needs: the sale with its customer, seller and plan (missing ones print
// empty); the company record.  Raises Exception with the port's or the
// printer's message; the text port is closed in every case.

#include "devices/UImpressaoMini.h"
#include "voza/base/Currency.h"

#include <QtCore/QDateTime>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QVariant>
#include <QtSql/QSqlDatabase>

#include <utility>
#include <vector>

class TVendaDto;
class TItemVendaDto;
class TImpressoraTexto;
struct TEmpresa;

enum class TTipoRelatorio { trVendas, trComprovanteEntrega };

namespace DocumentoVenda {

struct TDocumento {
  const TVendaDto* Venda = nullptr;
  const TEmpresa* Empresa = nullptr;
  TTipoRelatorio Tipo = TTipoRelatorio::trVendas;
  QDateTime Impressao;    // the print moment
  QVariant ObsAdicional;  // setting Vendas/ObsAdicional; null when there is none
};

// The items that print (Cancelado not "S"), in order.
std::vector<const TItemVendaDto*> ItensImpressos(const TVendaDto& venda);
// The company line: name without accents and special characters.
QString LinhaEmpresa(const TEmpresa& empresa);
// "dd/MM/yyyy hh:mm:ss" of the sale's date and time.
QString DataVenda(const TVendaDto& venda);

// The continuous-form text, copias copies, two to a sheet.
void EscreverContinuo(TImpressoraTexto& saida, const TDocumento& doc, int copias);
// The roll text, copias copies.
void EscreverBobina(TImpressoraTexto& saida, const TDocumento& doc, int copias);

struct TParcela {
  QString Descricao;  // "01/03 10/04/25 10/04/25 DINHEIRO   "
  Currency Valor;
};
struct TDadosMini {
  std::vector<TParcela> Parcelas;
  Currency Multa, Juros;  // percentages of the late-payment notice
  QString Mensagem;       // the station's closing message
};
// The receipt printer's lines (fonts included), without the logo.
ImpressaoMini::TImpressao LinhasMiniImpressora(const TDocumento& doc, const TDadosMini& dados);
// Prints on the station's receipt printer: the logo and the lines, copias
// times (the buffer is kept between copies).  Nothing at all when the
// station has no receipt printer.
void ImprimirMiniImpressora(const ImpressaoMini::TImpressao& linhas, int copias);

// --- rows read
// (name, port) of each dot-matrix printer of the settings, in their order.
std::vector<std::pair<QString, QString>> ImpressorasMatriciais(QSqlDatabase conexao);
QVariant LerObsAdicional(QSqlDatabase conexao);
// The sale's instalments not cancelled and not "RST:", by due date; the
// value paid for a paid one.
std::vector<TParcela> ParcelasDaVenda(QSqlDatabase conexao, qint64 idVenda);
// Settings contas/multa and contas/juros (default "0,00").
std::pair<Currency, Currency> MultaJuros(QSqlDatabase conexao);

}  // namespace DocumentoVenda
