#pragma once
// The CFOPs the company uses (table cfops): TCfopDto, one row, and TCfopBlo,
// which finds a code and stores its record.  A code below 4000 is an entry.

#include <QtCore/QString>
#include <QtSql/QSqlDatabase>

#include <cstdint>
#include <memory>

class TCfopDto {
 public:
  explicit TCfopDto(bool pesquisado = false) : fPesquisado(pesquisado) {}
  // The record came from the table.
  bool Pesquisado() const { return fPesquisado; }
  void Clear() {
    CodCfop.clear();
    Descricao.clear();
    IdNatOp = 0;
    AlteraEstoque = true;
  }
  QString CodCfop;
  std::int32_t IdNatOp = 0;
  QString Descricao;
  // The operation moves stock (estoque 0).
  bool AlteraEstoque = true;

 private:
  bool fPesquisado = false;
};

class TCfopBlo {
 public:
  explicit TCfopBlo(QSqlDatabase conector) : fConector(conector) {}
  // The working record, shared with whoever keeps it.
  const std::shared_ptr<TCfopDto>& Registro() const { return fRegistro; }
  void SetRegistro(std::shared_ptr<TCfopDto> r) { fRegistro = std::move(r); }
  void Clear() {
    if (fRegistro) fRegistro->Clear();
  }
  // The row of the code (a new Registro) or null, Registro unchanged;
  // EParamError "Informe um CFOP." for an empty code.
  std::shared_ptr<TCfopDto> SelectByCFOP(const QString& value);
  // Updates the row of a searched record, inserts any other; raises
  // "TCfopBlo.Gravar: Erro ao Gravar Cfop.\r" + the reason.
  void Gravar();
  // A code below 4000 (first digit 1, 2 or 3) is an entry.
  static bool Entrada(const QString& codCfop) { return codCfop.isEmpty() || codCfop.toInt() <= 3999; }

 private:
  QSqlDatabase fConector;
  std::shared_ptr<TCfopDto> fRegistro;
};
