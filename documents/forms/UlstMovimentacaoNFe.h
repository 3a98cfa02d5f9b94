#pragma once
// TlstMovimentacaoNFe: the list of the fiscal movements of one direction
// ("Lista de ENTRADA no estoque" or "Lista de SAIDA do estoque", as
// ModoMovimentacao says when the menu opens it) over the data module's
// shared movement query, narrowed by period, kind, situation and nature.
// Its record form is the movement form; its buttons emit the NF-e or NFC-e
// of the row ("Gerar NFe"), print its DANFE, copy its key, cancel it, issue
// and print its correction letter, print its packing list, ask for the
// service status, turn a counter sale into an NF-e, duplicate an NF-e and
// import the notes of an NF-e TXT file ("Importar txt", committed when the
// file is in); on the NFVC kind "Adicionar" opens the NFVC form.
//
// Every value of the filter and of the search is bound.  The number of a
// document comes from its series under the series row's lock, so two
// stations never take the same one.  The kind chosen survives closing the
// list (setting "lstMovimentacao"/"cbNatop_index").

#include "shell/forms/UlstBase.h"

#include <QtCore/QDateTime>
#include <QtSql/QSqlDatabase>

#include <cstdint>
#include <functional>

class QComboBox;
class QDateEdit;
class QDialog;
class QPushButton;
class TConsultasDM1;
class TEmissorNFe;

class TlstMovimentacaoNFe : public TlstBase {
  Q_OBJECT
 public:
  TlstMovimentacaoNFe(TConsultasDM1* consultas, QSqlDatabase conexao);

  // The clock of the list and its event forms (today, the emission checks,
  // the hours since emission); the machine's when unset.
  static std::function<QDateTime()>& Relogio();
  static QDateTime Agora();
  // Shows a modal form of the list and answers its result.  Tests replace it.
  static std::function<int(QDialog&)>& ExecutarModal();
  // Why the movement's figures cannot go to the authority (a negative total,
  // a line whose discount passes its subtotal); empty when they can.
  static QString RecusaDosValores(QSqlDatabase conexao, std::int64_t idMovimentacao);

  QDateEdit* dtpInicio = nullptr;
  QDateEdit* dtpFim = nullptr;
  QComboBox* cbTipo = nullptr;
  QComboBox* cbSituacao = nullptr;
  QComboBox* cbNatop = nullptr;
  QPushButton* btnNFe = nullptr;
  QPushButton* BitBtn2 = nullptr;  // "Cancelar NFe"
  QPushButton* BitBtn3 = nullptr;  // "Copiar Chave"
  QPushButton* BitBtn4 = nullptr;  // "Carta Correção"
  QPushButton* btnConverterEmNFe = nullptr;
  QPushButton* btnImpCCE = nullptr;
  QPushButton* btnRomaneio = nullptr;
  QPushButton* btnImportarTxt = nullptr;
  QPushButton* btnSituacaoServico = nullptr;
  QPushButton* cxbDuplicarNFe = nullptr;

  void FormCreate() override;
  void FormShow() override;
  void BtnAddClick(QObject* Sender) override;
  void BtnDeleteClick(QObject* Sender) override;
  void BtnOkClick(QObject* Sender) override;
  void BtnLocalizarClick();
  void BtnPrintDanfeClick();
  void cbTipoChange();
  void btnNFeClick();
  void BitBtn2Click();
  void BitBtn3Click();
  void BitBtn4Click();
  void btnConverterEmNFeClick();
  void btnImpCCEClick();
  void btnRomaneioClick();
  void btnImportarTxtClick();
  void btnSituacaoServicoClick();
  void cxbDuplicarNFeClick();

  // The condition of the direction, period, kind, situation and nature,
  // with its bound values (names beginning with "lm").
  QString Condicao(QVariantMap& valores) const;

 private:
  QString Campo(const char* nome) const;
  std::int64_t IdAtual() const;
  bool NotaOuNFCe() const;
  // The emitter of the row's kind; null after showing the failure.
  TEmissorNFe* Emissor(QWidget* janela);
  void Gravar(const QVariantMap& campos);
  void Informar(const QString& texto);
  void Erro(const QString& texto);
  void Reler(std::int64_t id);

  TConsultasDM1* fConsultas = nullptr;
  QSqlDatabase fConexao;
};

// The number-voiding form of the AIDF list's current series, modal over the
// owner (installed into the AIDF list with DefinirInutilizacaoNFe).
void AbrirInutilizacaoNFe(QWidget* dono, TQuery& aidfs);
// The movement list of the direction ("E" or "S") opened through the MDI
// registry with the movement of that id in its record form.
void AbrirMovimentacaoNaLista(const QString& modoMov, std::int64_t idMovimentacao);
