#pragma once
// TTransferenciaEntreLojas: a transfer between stores that run on separate
// databases, carried by the text file of uTransferenciaEntreLojas_DTL.h.
//
// Enviar exports an exit movement of the own store: its header (the own
// company as sender, the movement's person as addressee) and its items that
// are not cancelled, the total being the sum of quantity × sale value of
// the lines as written.  A validation failure raises its message and
// writes no file; the file goes through GravarArquivoInteiro.
//
// Receber imports a file into the own store as one issued "TRA" entry.
// The file is outside input: each line is checked as read and a bad one is
// refused by its number before anything is written; a file of the own
// company or addressed to another CNPJ is refused; a file whose sender and
// movement number match a transfer already received (the entry keeps the
// number as its numNF; for entries received without it, the issue date
// and time) asks before it is taken again.  That check and the entry run
// under a lock on the sender's movement held until the commit, the check a
// locking read inside the retried unit: the same file received at two
// stations at once enters once, and the second station is told it came in.
// The sender must be a person with the file's CNPJ (the first
// one by key when two share it, for the association and the entry alike),
// and each of its products must be linked to one of the own products
// (fornecedor_produtos); unlinked ones go to the association screen
// (IAssociacaoProdutos).  Quantities are multiplied by the link's factor and
// valued at the own purchase price.  The import is one unit of work:
// committed at the end, rolled back on any failure.  Every value reaches
// the server as a bound parameter.

#include "core/uDTL.h"
#include "registers/UFornecedorProduto.h"
#include "stock/uTransferenciaEntreLojas_DTL.h"

#include <QtSql/QSqlDatabase>

#include <QtCore/QSet>

#include <memory>
#include <optional>

// The association screen of supplier codes to own products: true when the
// user linked every line and closed it with OK.  Installed by the program;
// while none is installed nothing can be linked (the import then stops with
// "Produtos não associados.").
class IAssociacaoProdutos {
 public:
  virtual ~IAssociacaoProdutos() = default;
  virtual bool Associar(QSqlDatabase conexao, TListaFornecedorProduto& lista) = 0;
};
void SetAssociacaoProdutos(std::unique_ptr<IAssociacaoProdutos> a);
IAssociacaoProdutos* AssociacaoProdutos();

// The stock check of a line of a store transfer (movement idMovimentacao,
// line idItem, "S" exit or "E" entry): empty when it passes, else the
// message.  Entries and a store with "InfoGeral"/"BloquearEstoqueNegativo"
// off always pass; otherwise the product's stock less the quantities of
// the transfer's other lines of the same product must cover the quantity
// ("Só existem 4,000 unidades disponíveis."), and an own-production
// product's components must ("A quantidade de composto excede o estoque de
// materia prima.").
QString VerificarEstoqueItemTransferencia(QSqlDatabase conexao, std::int64_t idMovimentacao, int idItem,
                                          std::int64_t idProduto, Currency qtde, const QString& modoMov);

// The list of store transfers of one direction ("E" entries, "S" exits):
// its statement (the eight lines, filter line 5) and its filter (period
// and a situation "M", "E", "C" or empty for all).  Only transfers with a
// store are listed.
QStringList SQLTransferenciasLoja();
QString FiltroTransferenciasLoja(const QString& modoMov, const QDate& inicio, const QDate& fim, const QString& situacao);

class TTransferenciaEntreLojas {
 public:
  TTransferenciaEntreLojas() = default;

  uTransferenciaEntreLojas_DTL::TCabecalho Cabecalho;
  uTransferenciaEntreLojas_DTL::TListaItens ListaItens;
  QSqlDatabase Conector;
  TEmpresa Emitente;

  // The file name of a movement's export: "Transferencia_<id>_de_yyyy_mm_dd.txt".
  static QString NomeArquivo(std::int64_t id, const QDate& data);

  // Exports the movement into the folder (created when missing); gives the
  // file's path and shows "A geração do arquivo para envio foi concluida.".
  QString Enviar(const QString& Id, const QString& Pasta);
  // Imports the file with the nature of operation and the stock location
  // (decimal codes); true when it was recorded ("Recebimento concluido."),
  // false when the user declined a repeated file or it was refused with a
  // message (the own company's).  Raises on any other failure.
  bool Receber(const QString& Arquivo, const QString& idNatOp, const QString& idEstoque);

 private:
  void CarregarMovimentacao(const QString& Id);
  QString GerarArquivo(const QString& Pasta);
  void CarregarArquivo(const QString& Arquivo);
  void GravarEntrada(int idNatOp, int idEstoque);
  bool AssociarProdutos();
  // The items of the file's transfer already received (none when it never
  // was), read with a locking read.
  std::optional<QSet<int>> ItensRecebidos();
  // The sender person of the file (0 when none).
  std::int64_t IdRemetente();
};
