#pragma once
// TfmdManifesto: "Manifesto Eletrônico", the screen on which a cargo
// manifest is put together before the list emits it: the header row of the
// data module's shared manifest query, the traction vehicle with its owner,
// and the detail lists (loading and unloading municipalities, route states,
// seals, drivers, trailers, toll vouchers, the NF-e carried, their transport
// units and the units' seals), each edited on its own record form.
//
// The header is posted before every detail add, so the manifest exists in
// the database while it is assembled; the detail forms commit their rows.
// Only a manifest in "M" is edited: any other status makes every control
// read-only.  The MDF number is taken from the AIDF the first time the
// header is validated, over the number read (see TomarNumeroMDF).

#include "shell/forms/UFormBase.h"

#include <QtSql/QSqlDatabase>

#include <array>
#include <memory>

class QCheckBox;
class QComboBox;
class QKeyEvent;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class TConsultasDM1;
class TDBEditEx;
class TDBGridEx;
class TQuery;

class TfmdManifesto : public TFormBase {
  Q_OBJECT
 public:
  enum TDetalhe {
    dCarregamento,
    dPercuso,
    dLacre,
    dMotorista,
    dReboque,
    dVale,
    dDescarregamento,
    dNFe,
    dUnidTransp,
    dLacreUnidTransp,
    kDetalhes
  };
  struct TGradeDetalhe {
    TQuery* Query = nullptr;
    TDBGridEx* Grade = nullptr;
    QPushButton* Add = nullptr;
    QPushButton* Editar = nullptr;
    QPushButton* Deletar = nullptr;
  };

  TfmdManifesto(TConsultasDM1* consultas, QSqlDatabase conexao);
  ~TfmdManifesto() override;

  // ---- Components ----
  QTabWidget* pcManifesto = nullptr;
  QWidget* tsDados = nullptr;
  QWidget* tsVeiculo = nullptr;
  QTabWidget* pcVeiculo = nullptr;
  QWidget* tsTracao = nullptr;
  QWidget* tsReboque = nullptr;
  QWidget* tsVale = nullptr;
  QWidget* tsDescarregamento = nullptr;
  QComboBox* cbSituacao = nullptr;
  QComboBox* cbTpEmit = nullptr;
  QComboBox* cbTpCar = nullptr;
  QComboBox* cbUF = nullptr;
  QComboBox* cbTpRod = nullptr;
  QComboBox* cbTipoProp = nullptr;
  QComboBox* cbUFFim = nullptr;
  QCheckBox* cbVeiculoTerceiros = nullptr;
  QPushButton* btnAIDF = nullptr;
  QPushButton* btnSelecionaVeiculo = nullptr;
  QPushButton* btnPessoa = nullptr;
  QLineEdit* edtQtdeNFe = nullptr;
  QPlainTextEdit* dbminfCpl = nullptr;
  QPlainTextEdit* dbminfAdFisco = nullptr;
  QPushButton* BtnOk = nullptr;
  QPushButton* BtnCancel = nullptr;
  FormBase::TLigacaoCampos* Campos = nullptr;
  FormBase::TLigacaoCampos* CamposVeiculo = nullptr;
  std::array<TGradeDetalhe, kDetalhes> Detalhes;

  // The editor of a header or vehicle column ("dbe" + column).
  TDBEditEx* Editor(const QString& campo) const;
  // The loading state (of the loading municipalities).
  const QString& EstadoCarregamento() const { return fEstadoCarregamento; }
  int QuantidadeNFe() const { return fQtdeNFe; }

  // ---- Handlers ----
  void FormCreate() override;
  void FormActivate() override;
  void FormClose() override;
  bool FormKeyDown(QKeyEvent* Key);
  void BtnOkClick();
  void BtnCancelClick();
  void btnAIDFClick();
  void btnSelecionaVeiculoClick();
  void btnPessoaClick();
  void cbVeiculoTerceirosClick();
  void Adicionar(TDetalhe d);
  void Editar(TDetalhe d);
  void Apagar(TDetalhe d);
  // Header validation (before a save and the detail adds); false after a message.
  bool ValidarCabecalho();
  // Recounts the NF-e and the totals, and finds the loading state again.
  void Recalcular();

 private:
  void CriarTela();
  void Totais();
  void CalcularEstadoCarregamento();
  void AbrirFicha(TDetalhe d);
  void SomenteLeitura();
  void MostrarListasVeiculo();
  bool Recusar(const QString& texto, QWidget* pagina, QWidget* foco, bool erro = false);
  qlonglong IdManifesto() const;

  TConsultasDM1* fConsultas;
  QSqlDatabase fConexao;
  QString fEstadoCarregamento;
  int fQtdeNFe = 0;
  std::unique_ptr<FormBase::TTeclasForm> fTeclas;
};
