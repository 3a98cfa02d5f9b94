#pragma once
// TTransferenciaEstoque: moves quantities of products from one stock
// location to another.  One transfer is two "TRA" movements sharing one
// uuId: an exit from the origin under the origin's nature of operation and
// an entry into the destination under the destination's, every line an
// item of each, committed together (a failure leaves neither).
//
// The checks run before anything prints or is written: a line may not take
// more than the origin stock held when its product was chosen, counting the
// other lines of the same product; a transfer needs a destination other
// than the origin and both natures.

#include "stock/UComprovanteEstoque.h"
#include "stock/UMovimentoEstoque.h"

#include <QtCore/QDate>
#include <QtSql/QSqlDatabase>

struct TLinhaTransferencia {
  std::int64_t IdProduto = 0;
  QString Nome;
  QString Un;
  Currency ValCompra;
  Currency ValVenda;
  Currency EstoqueOrigem;  // the origin stock when the product was chosen
  Currency Quantidade;     // the quantity to transfer
};

class TTransferenciaEstoque {
 public:
  explicit TTransferenciaEstoque(QSqlDatabase conexao) : fConexao(conexao) {}

  // The chosen items of the four lists ("[code]  text"; empty: none chosen).
  QString EstoqueOrigem, EstoqueDestino, NaturezaOrigem, NaturezaDestino;
  std::vector<TLinhaTransferencia> Linhas;

  enum class TVerificacao { Ok, QuantidadeZero, ExcedeOrigem };
  // The check of a line about to be confirmed at `indice` (-1: a new line).
  TVerificacao VerificarLinha(const TLinhaTransferencia& linha, int indice) const;
  static QString MensagemExcede() {
    return QStringLiteral("O estoque Transferido não pode ultrapassar o Estoque de Origem");
  }

  // Why the transfer cannot be saved (empty: it can): "O Estoque de Destino
  // não pode ser igual ao de Origem!", "Selecione o Estoque de Destino",
  // "Selecione uma Natureza de Operação".
  QString Validar() const;

  // The receipt of the transfer, dated `dia`.
  TComprovante Comprovante(const QDate& dia) const;

  // Validates, writes both movements and commits.  Raises the validation
  // message, or "frmTransferência.GerarSaida" / "frmTransferência.GerarEntrada"
  // followed by the cause (after the rollback).
  void Gravar();
  const QString& Uuid() const { return sUuid; }

 private:
  MovimentoEstoque::TGravado Gerar(bool saida);
  QSqlDatabase fConexao;
  QString sUuid;
};
