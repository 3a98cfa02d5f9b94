#pragma once
// The seams of the operations on many accounts and of the points exchange
// towards subsystems built later: the printed commission, bank-return and
// points reports (drawn by the reports subsystem), and the NF-e movement
// screens the points exchange opens on its new movement.  Each is installed
// once at start-up; while one is missing the screens keep the command that
// needs it disabled.

#include "voza/base/Currency.h"

#include <QtCore/QDate>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QVariant>

#include <cstdint>
#include <memory>
#include <vector>

class QWidget;

// "Comissão no período": the grid's statement with its :dtHrFim and
// :idVendedor values, the filter caption, whether the account and instalment
// columns show, and the summary texts.
struct TRelatorioComissao {
  QStringList SQLBase;
  QVariantMap Parametros;
  QString Filtro;
  bool ContaParcela = true;
  QString Aberto, Credito, Debito, Saldo, Gerado, Total;
};

// "Retornos Bancários": the summary captions and one row per grid line.
struct TLinhaRelatorioRetorno {
  QString Status, Pessoa, Parcela;
  QDate DtVencimento, DtBaixa;
  Currency Valor, Desconto, MoraJuros, Recebido;
  QString NossoNumero;
};
struct TRelatorioRetorno {
  QString EmAberto, Baixadas, Taxa;
  std::vector<TLinhaRelatorioRetorno> Linhas;
};

// "Pontuação por Cliente": the report statement with its :validade,
// :dtLancamento and :idCliente values and the header figures.
struct TRelatorioPontuacao {
  QStringList SQL;
  QVariantMap Parametros;
  QString Cliente, Credito, Debito, Saldo;
};

enum class TRelatorioOperacao { roComissao, roRetornoBancario, roPontuacao };

class IRelatoriosOperacoes {
 public:
  virtual ~IRelatoriosOperacoes() = default;
  // Whether this report is drawn; the screens keep the print command of one
  // that is not disabled.
  virtual bool Disponivel(TRelatorioOperacao) const { return true; }
  virtual void Comissao(QWidget* pai, const TRelatorioComissao& r) = 0;
  virtual void RetornoBancario(QWidget* pai, const TRelatorioRetorno& r) = 0;
  virtual void PontuacaoClientes(QWidget* pai, const TRelatorioPontuacao& r) = 0;
};
std::unique_ptr<IRelatoriosOperacoes> SetRelatoriosOperacoes(std::unique_ptr<IRelatoriosOperacoes> r);
IRelatoriosOperacoes* RelatoriosOperacoes();
// True when the installed reports draw that one.
bool RelatorioDisponivel(TRelatorioOperacao relatorio);

// The movement list and the NF-e movement screen: opens the list of the
// direction given ("S" exit) and, on it, the movement of that id for editing.
class ITelasMovimentacao {
 public:
  virtual ~ITelasMovimentacao() = default;
  virtual void AbrirMovimentacao(QWidget* pai, const QString& modoMov, std::int64_t idMovimentacao) = 0;
};
std::unique_ptr<ITelasMovimentacao> SetTelasMovimentacao(std::unique_ptr<ITelasMovimentacao> t);
ITelasMovimentacao* TelasMovimentacao();
