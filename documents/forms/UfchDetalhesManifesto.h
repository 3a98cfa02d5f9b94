#pragma once
// The record forms of one detail row of a manifest, opened by the manifest
// form (TfmdManifesto) over the data module's shared detail queries: a
// loading or unloading municipality, a route state, a seal of the manifest
// or of a transport unit, a driver, a trailer, a toll voucher, an NF-e
// carried and a transport unit of an NF-e.  Each checks its row, fills the
// link columns and saves through the base record form (committed at once);
// closing any of them puts the manifest row back in edit.
//
// Every value that reaches SQL (ids, city codes, states, search texts) is
// bound.

#include "documents/forms/UManifestoComum.h"
#include "shell/forms/UfchBase.h"

#include <QtSql/QSqlDatabase>

class QCheckBox;
class QComboBox;
class QPushButton;
class TConsultasDM1;

// The base of the manifest's detail forms: the shared queries and the
// connection, and the manifest row back in edit on closing.
class TfchDetalheManifesto : public TfchBase {
  Q_OBJECT
 public:
  TfchDetalheManifesto(TConsultasDM1* consultas, QSqlDatabase conexao);
  void FormClose() override;

 protected:
  // The current id of the manifest (0 when none).
  qlonglong IdManifesto() const;
  void Informar(const QString& texto);
  void Erro(const QString& texto);
  // The bound detail row in edit (or insert).
  TQuery& Linha();
  // The form's data source and its key column.
  void Fonte(TDataSource* fonte, const QString& chave);
  // The base save, a new row's key filled first.
  void Salvar(QObject* Sender);
  TConsultasDM1* fConsultas;
  QSqlDatabase fConexao;
  QString fChave;
};

class TfchCidadeManifesto : public TfchDetalheManifesto {
  Q_OBJECT
 public:
  TfchCidadeManifesto(TConsultasDM1* consultas, QSqlDatabase conexao);
  TTipoCidade TipoCidade = TTipoCidade::tcCarregamento;
  QString Estado;
  QPushButton* btnCidade = nullptr;
  void Executar();
  void btnCidadeClick();
  void BtnOkClick(QObject* Sender) override;
};

class TfchPercuso : public TfchDetalheManifesto {
  Q_OBJECT
 public:
  TfchPercuso(TConsultasDM1* consultas, QSqlDatabase conexao);
  QString UFIni, UFFim;
  // The item number a new row takes.
  int ProximoItem = 1;
  QComboBox* cbUFPer = nullptr;
  void FormShow() override;
  void BtnOkClick(QObject* Sender) override;
};

class TfchLacreManifesto : public TfchDetalheManifesto {
  Q_OBJECT
 public:
  TfchLacreManifesto(TConsultasDM1* consultas, QSqlDatabase conexao);
  TTipoLacre TipoLacre = TTipoLacre::tlExterno;
  void Executar();
  void BtnOkClick(QObject* Sender) override;
};

class TfchMotorista : public TfchDetalheManifesto {
  Q_OBJECT
 public:
  TfchMotorista(TConsultasDM1* consultas, QSqlDatabase conexao);
  QPushButton* btnMotorista = nullptr;
  void FormShow() override;
  void btnMotoristaClick();
  void BtnOkClick(QObject* Sender) override;

 private:
  bool fProcurou = false;
};

class TfchVeiculoReboque : public TfchDetalheManifesto {
  Q_OBJECT
 public:
  TfchVeiculoReboque(TConsultasDM1* consultas, QSqlDatabase conexao);
  QComboBox* cbTpCar = nullptr;
  QComboBox* cbUF = nullptr;
  QComboBox* cbTipoProp = nullptr;
  QCheckBox* cbVeiculoTerceiros = nullptr;
  QPushButton* btnPessoa = nullptr;
  QPushButton* btnSelecionaReboque = nullptr;
  void FormShow() override;
  void cbVeiculoTerceirosClick();
  void btnPessoaClick();
  void btnSelecionaReboqueClick();
  void BtnOkClick(QObject* Sender) override;

 private:
  void MostrarListas();
  bool fAberto = false;
};

class TfchValePedagio : public TfchDetalheManifesto {
  Q_OBJECT
 public:
  TfchValePedagio(TConsultasDM1* consultas, QSqlDatabase conexao);
  void BtnOkClick(QObject* Sender) override;
};

class TfchNFeManifesto : public TfchDetalheManifesto {
  Q_OBJECT
 public:
  TfchNFeManifesto(TConsultasDM1* consultas, QSqlDatabase conexao);
  QString CodCidadeOrigem, CodCidadeDestino;
  QPushButton* btnNFe = nullptr;
  void Executar();
  void btnNFeClick();
  void BtnOkClick(QObject* Sender) override;

 private:
  void Travar(bool travado);
};

class TfchUnidTransp : public TfchDetalheManifesto {
  Q_OBJECT
 public:
  TfchUnidTransp(TConsultasDM1* consultas, QSqlDatabase conexao);
  QComboBox* cbTpUnidTransp = nullptr;
  void FormShow() override;
  void BtnOkClick(QObject* Sender) override;
};
