#pragma once
// TrptReciboConta ("Recibo de Conta"): the receipt of one account.  For a
// receivable the company acknowledges the amount from the customer; for a
// payable the supplier acknowledges it from the company.  On a page (A4
// portrait, A5 landscape, modal preview) or as 48-column lines on a roll
// printer.  The printer type and the port are the station's dot-matrix
// printer settings, shared with the promissory note.

#include "backoffice/impressos/UImpressaoBobina.h"
#include "core/uDTL.h"
#include "voza/base/Currency.h"

#include <QtCore/QDate>
#include <QtSql/QSqlDatabase>

#include <memory>

class TRelatorio;

// One account as the receipt reads it.
struct TDadosRecibo {
  QString IdConta;
  QString Tipo;  // "C" receivable
  Currency Valor;  // settled amount, or face value plus fine and interest minus discount
  QDate Data;      // settlement date, or due date
  QString Historico;
  QString Itens;  // the product names of a fiscal movement's account, "; "-joined
  QString IdPessoa, RazaoSocial, CpfCnpj, Cidade, Uf, Bairro, Logradouro, Numero, Cep;
};

namespace ReciboConta {
// The account (idConta as an integer, bound); false when it does not exist.
bool Ler(QSqlDatabase conexao, const QString& idConta, TDadosRecibo& dados);
// The roll lines after the ESC M SI line.
QStringList LinhasBobina(const TDadosRecibo& d, const TEmpresa& empresa);
// The page report, on A4 portrait or A5 landscape; hoje is the signature date.
std::unique_ptr<TRelatorio> Pagina(const TDadosRecibo& d, const TEmpresa& empresa, bool a5, const QDate& hoje);
}  // namespace ReciboConta

class TrptReciboConta : public TdlgTipoImpressao {
  Q_OBJECT
 public:
  TrptReciboConta(QWidget* pai, QSqlDatabase conexao);

  QString IdConta;
  // The dialog takes the stored type and port.
  void Execute();
  void BtnPrintClick() override;

 protected:
  void showEvent(QShowEvent* e) override;

 private:
  QSqlDatabase fConexao;
};
