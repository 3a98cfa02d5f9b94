#pragma once
// UrptProcessos: the reports of the internal processes (Processos > Relatório).
//
// TrptProcessos, "Relatório de Processos": the processes of each owner with
// their items, days since the opening, open/closed counts per process and
// per owner ("Processos total:" counts every process of the owner).  Only
// processes with items are listed.  The status is the latest history
// entry's; "-Todos" ignores the period, "Pendentes" disables and ignores
// the dates.  Today's date comes from Hoje (the system date by default).
// TrptProcessosPorProprietario, "Processos por proprietário": per operator
// with processes and per sector, how many of his processes received each
// history status in the period (its last day included), with totals.

#include "reports/URelatoriosCadastro.h"
#include "reports/forms/base/UrptFiltrado.h"

#include <QtCore/QDate>
#include <QtSql/QSqlDatabase>

#include <functional>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLineEdit;

class TrptProcessos : public TrptFiltrado {
  Q_OBJECT
 public:
  explicit TrptProcessos(QSqlDatabase conexao, QWidget* parent = nullptr);
  QLineEdit* edtCodigoPessoa = nullptr;
  QLineEdit* edtPessoa = nullptr;
  QPushButton* BitBtn1 = nullptr;
  QComboBox* cbSetor = nullptr;
  QLineEdit* edtResponsavel = nullptr;
  QPushButton* BitBtn2 = nullptr;
  QComboBox* cbStatus = nullptr;
  QLineEdit* edtCriador = nullptr;
  QPushButton* BitBtn3 = nullptr;
  QDateEdit* dtpInicio = nullptr;
  QDateEdit* dtpFim = nullptr;
  QCheckBox* cbPular = nullptr;
  QCheckBox* cbItensProcessos = nullptr;
  QPushButton* btnLimpar = nullptr;
  qint64 IdProprietario = 0;
  qint64 IdCriador = 0;
  std::function<QDate()> Hoje;
  TSubDetalhe* ProcessosItens = nullptr;

  void BitBtn1Click();
  void BitBtn2Click();
  void BitBtn3Click();
  void cbSetorChange();
  void cbStatusChange();
  void btnLimparClick();
  void BtnPrintClick() override;
  // The owner and creator choices the lookups make.
  void EscolherProprietario(qint64 id, const QString& nome, const QString& setor);
  void EscolherCriador(qint64 id, const QString& nome);

 private:
  QDate DataDeHoje() const { return Hoje ? Hoje() : QDate::currentDate(); }
  QSqlDatabase fConexao;
  TRelatoriosCadastro fRelatorios;
  int fProcessosAbertos = 0, fProcessosFechados = 0, fItensAbertos = 0, fItensFechados = 0;
  QString fQtdeGrupo;
};

class TrptProcessosPorProprietario : public TrptFiltrado {
  Q_OBJECT
 public:
  explicit TrptProcessosPorProprietario(QSqlDatabase conexao, QWidget* parent = nullptr);
  QComboBox* cbSetor = nullptr;
  QDateEdit* dtpInicio = nullptr;
  QDateEdit* dtpFim = nullptr;
  void BtnPrintClick() override;

 private:
  TRelatoriosCadastro fRelatorios;
};
