#pragma once
// The lines of the store-to-store transfer file.
//
// The file ("Transferencia_<id>_de_yyyy_mm_dd.txt", Windows-1252, CR LF
// after every line) holds one header line and one line per item, fields
// separated by "|" with no quoting:
//   C|id|yyyy-mm-dd|hh:mm|sender CNPJ|sender name|sender city|addressee CNPJ|
//     addressee name|addressee city|total|notes|digest
//   I|item|product|name|unit|quantity|purchase price|sale value
// Numbers of quantity and value carry two decimals with "." and are never
// negative.  The digest (64 lowercase hex digits) is the SHA-256 of the
// file's lines as written, the header's without its digest field, each in
// Windows-1252 followed by CR LF: the receiver checks the file whole by it
// (a line removed, added or changed, whatever its price).  Files of the
// earlier build have no digest field; they are still read, checked by the
// total alone.
//
// The objects keep every field as the text on the line.  The typed
// properties convert on access: a read parses the text (0 or an invalid
// date when it is not one), a write validates the value and formats it,
// raising its Portuguese message (the export goes through them).  LerLinha
// takes a line's texts as they are; Verificar* check a line as read
// (kind letter, field count, CNPJ digits, numbers) and say what is wrong.

#include "voza/base/Currency.h"

#include <QtCore/QDate>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QTime>

#include <cstdint>
#include <memory>
#include <vector>

namespace uTransferenciaEntreLojas_DTL {

// Text of a field: CR, LF and "|" become blanks, so that it never breaks
// its line.
QString TextoDeCampo(const QString& texto);

// One party of a transfer.
class TPessoa {
 public:
  QString CNPJ() const { return fCNPJ; }
  // Trimmed, punctuation removed; an invalid CNPJ raises "CNPJ inválido".
  void SetCNPJ(const QString& valor);
  QString Nome() const { return fNome; }
  // The first 45 characters.
  void SetNome(const QString& valor);
  QString CodigoCidade() const { return fCodCidade; }
  // Trimmed; other than 7 characters raises "Tamanho inválido do código da cidade".
  void SetCodigoCidade(const QString& valor);

 private:
  friend class TCabecalho;
  QString fCNPJ, fNome, fCodCidade;
};

// The header line.
class TCabecalho {
 public:
  TCabecalho();
  std::int64_t ID() const;
  void SetID(std::int64_t valor);
  QDate Data() const;
  void SetData(const QDate& valor);  // "Data de emissão inválida"
  QTime Hora() const;
  void SetHora(const QTime& valor);  // "Hora da emissão inválida"; seconds dropped
  TPessoa& Emitente() { return *fEmitente; }
  const TPessoa& Emitente() const { return *fEmitente; }
  void SetEmitente(std::unique_ptr<TPessoa> p) { fEmitente = std::move(p); }
  TPessoa& Destinatario() { return *fDestinatario; }
  const TPessoa& Destinatario() const { return *fDestinatario; }
  void SetDestinatario(std::unique_ptr<TPessoa> p) { fDestinatario = std::move(p); }
  Currency ValorTotal() const;
  void SetValorTotal(Currency valor);  // "O valor deve ser maior ou igual a zero"
  QString Observacoes() const { return fObservacoes; }
  void SetObservacoes(const QString& valor) { fObservacoes = valor; }
  // The digest of the lines (empty: a file of the earlier build).
  QString Resumo() const { return fResumo; }
  void SetResumo(const QString& valor) { fResumo = valor; }

  // Takes the pieces 2 to 12 of the line (a shorter line raises) and the
  // digest when the line has one.
  void LerLinha(const QString& linha);
  QString ToString() const;
  // What is wrong with the header line as read; empty when nothing.
  static QString Verificar(const QString& linha);

 private:
  QString fID, fData, fHora;
  std::unique_ptr<TPessoa> fEmitente, fDestinatario;
  QString fValorTotal, fObservacoes, fResumo;
};

// The digest of a file's lines: the header line without its digest field,
// then each item line (see above).
QString ResumoDasLinhas(const QString& cabecalho, const QStringList& itens);

// An item line.
class TItem {
 public:
  int Item() const;
  void SetItem(int valor);
  std::int64_t IdProduto() const;
  void SetIdProduto(std::int64_t valor);
  QString Nome() const { return fNome; }
  void SetNome(const QString& valor);  // the first 45 characters
  QString Unidade() const { return fUnidade; }
  void SetUnidade(const QString& valor);
  Currency Quantidade() const;
  void SetQuantidade(Currency valor);  // "A quantidade deve ser maior ou igual a zero"
  Currency ValorCompra() const;
  void SetValorCompra(Currency valor);  // "O valor de compra deve ser maior ou igual a zero"
  Currency ValorVenda() const;
  void SetValorVenda(Currency valor);  // "O valor de venda deve ser maior ou igual a zero"

  // Takes the pieces 2 to 8 of the line (a shorter line raises).
  void LerLinha(const QString& linha);
  QString ToString() const;
  static QString Verificar(const QString& linha);

 private:
  QString fItem, fIdProduto, fNome, fUnidade, fQuantidade, fValorCompra, fValorVenda;
};

// The items of a transfer, owned by the list.
class TListaItens {
 public:
  int Add(std::unique_ptr<TItem> item);
  TItem* GetObject(int indice) const { return fItens.at(size_t(indice)).get(); }
  void SetObject(int indice, std::unique_ptr<TItem> item) { fItens.at(size_t(indice)) = std::move(item); }
  int Count() const { return int(fItens.size()); }
  void Clear() { fItens.clear(); }

 private:
  std::vector<std::unique_ptr<TItem>> fItens;
};

}  // namespace uTransferenciaEntreLojas_DTL
