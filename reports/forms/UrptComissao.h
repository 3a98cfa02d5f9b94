#pragma once
// UrptComissao: TrptComissao, "Comissão no período": a seller's commission
// lines up to a closing date - the state of the account and of the
// commission, the date, the sale, the instalment, the signed value (a debit
// negative) and the account's history - with the closing screen's totals
// underneath.  The closing screen hands over its own statement with its
// :dtHrFim and :idVendedor values, the filter line, whether the account
// columns show, and the total captions, then prints.  No line gives
// "Não existe dados para exibir." and no preview.
//
// Also the printed page of the points report ("Pontuação por Cliente": the
// customer and its credits, debits and balance, then each expiry date with
// its points; a customer without points prints the header alone), and
// TRelatoriosOperacoesImpressos, the program's implementation of the
// finance screens' IRelatoriosOperacoes.

#include "finance/forms/URelatoriosOperacoes.h"
#include "reports/forms/base/UrptSimples.h"

#include <QtCore/QStringList>
#include <QtCore/QVariantMap>
#include <QtSql/QSqlDatabase>

// The rows of a statement of the program with its named values (":name").
TDadosRelatorio ConsultarComParametros(QSqlDatabase conexao, const QStringList& sql, const QVariantMap& parametros);

class TrptComissao : public TrptSimples {
  Q_OBJECT
 public:
  explicit TrptComissao(QSqlDatabase conexao, QWidget* parent = nullptr);
  // Takes the opener's statement, values, filter, columns and totals.
  void Preparar(const TRelatorioComissao& r);
  // Runs the statement and shows the pages (modal preview).
  void Imprimir();

 private:
  QSqlDatabase fConexao;
  QStringList fSQL;
  QVariantMap fParametros;
  bool gZebrado = false;
};

class TrptPontuacaoImpresso : public TrptSimples {
  Q_OBJECT
 public:
  explicit TrptPontuacaoImpresso(QSqlDatabase conexao, QWidget* parent = nullptr);
  void Preparar(const TRelatorioPontuacao& r);
  void Imprimir();

 private:
  QSqlDatabase fConexao;
  QStringList fSQL;
  QVariantMap fParametros;
};

class TRelatoriosOperacoesImpressos : public IRelatoriosOperacoes {
 public:
  // The connection of the program's data module (read at each print).
  explicit TRelatoriosOperacoesImpressos(std::function<QSqlDatabase()> conexao) : fConexao(std::move(conexao)) {}
  void Comissao(QWidget* pai, const TRelatorioComissao& r) override;
  // "Relatório de retorno bancário não disponível nesta versão."
  void RetornoBancario(QWidget* pai, const TRelatorioRetorno& r) override;
  void PontuacaoClientes(QWidget* pai, const TRelatorioPontuacao& r) override;

 private:
  std::function<QSqlDatabase()> fConexao;
};
