#pragma once
// The natures of operation (table nat_op): TNatOpDto, one row, and TNatOpBlo,
// which finds a nature by CFOP, description or id and stores its record.
// The observation may hold the placeholders of CamposNatOp, replaced when it
// is copied into a document.

#include <QtCore/QDate>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtSql/QSqlDatabase>

#include <cstdint>
#include <memory>

class TNatOpDto {
 public:
  void Clear() { *this = TNatOpDto(); }
  std::int32_t IdNatOp = 0;
  QString Descricao;
  QString Tipo;
  QString Obs;
  QString AlteraProduto;
};

class TNatOpBlo {
 public:
  explicit TNatOpBlo(QSqlDatabase conector) : fConector(conector), fRegistro(std::make_shared<TNatOpDto>()) {}
  // The working record, shared with whoever keeps it.
  const std::shared_ptr<TNatOpDto>& Registro() const { return fRegistro; }
  void Clear() { fRegistro->Clear(); }
  // Each answers Registro filled from the row found, or null (Registro
  // unchanged).  A CFOP without nature answers id 0 with empty texts.
  std::shared_ptr<TNatOpDto> SelectByCFOP(const QString& value);
  std::shared_ptr<TNatOpDto> SelectByDescricao(const QString& descricao);
  std::shared_ptr<TNatOpDto> SelectById(std::int32_t value);
  // Updates the row of an id above 0, otherwise inserts under a new id from
  // getId; on failure IdNatOp becomes 0 and "TNatOpBlo.Gravar: Erro ao
  // Gravar NatOp.\r" + the reason is raised.
  void Gravar();

 private:
  std::shared_ptr<TNatOpDto> Selecionar(const QString& onde, const QVariant& valor);
  QSqlDatabase fConector;
  std::shared_ptr<TNatOpDto> fRegistro;
};

// The placeholders an observation may hold.
QStringList CamposNatOp();
// The observation with its placeholders replaced ("@dataAtual": the date as dd/MM/yyyy).
QString SubstituirCamposNatOp(QString obs, const QDate& hoje);
