#pragma once
// TlstAuxiliar: the modal lookup window (pick a customer, a product, search
// a list).  The caller gives it a connection and a search query whose
// conditions compare columns with LIKE against the marker "%%" (written in
// double or single quotes: LIKE "%%"); the window lists the rows, lets the
// user type a search text, sorts by a clicked column title, and returns OK
// on the chosen row, which the caller reads from zrqAuxiliar.
//
// The search text never becomes part of the statement: every marker is
// replaced by a bound parameter whose value is "%" + text + "%", the text's
// own LIKE wildcards ("%", "_") and backslashes escaped, and each blank
// turned into "%" (two words typed with a blank between them find texts
// holding both, in that order).
//
// Typing in the grid builds the search text (shown below the grid); the
// search runs 1.5 s after the last key, or at once with Enter; a second
// Enter chooses the row.  Esc cancels.  The window cannot close while a
// search is pending, nor with OK while the list is empty.
//
// Remembered searches: per (calling form, operator, caption) a TConsulta
// child of the calling form keeps the last text, sort and row while that
// form lives; whether it is used is the setting ("Concultas", key), ticked
// with "Armazenar Consulta".

#include "core/UQuery.h"
#include "core/UQueryModel.h"
#include "shell/forms/UFormBase.h"

#include <QtCore/QPointer>
#include <QtCore/QStringList>
#include <QtCore/QVariant>
#include <QtSql/QSqlDatabase>
#include <QtWidgets/QDialog>

#include <memory>

class QCheckBox;
class QKeyEvent;
class QLineEdit;
class QPushButton;
class QTimer;
class TDBGridEx;

// One remembered search.
class TConsulta : public QObject {
  Q_OBJECT
 public:
  explicit TConsulta(QObject* owner) : QObject(owner) {}
  QString Campo;                          // the sort field, quoted
  TSortType Ordem = TSortType::stAscending;
  QString Texto;                          // the search text
  QVariant Posicao;                       // the chosen row: the value of its first field
};

class TlstAuxiliar : public QDialog {
  Q_OBJECT
 public:
  // owner: the calling form (the remembered searches belong to it; may be
  // null).  TelaCheia: maximised.
  TlstAuxiliar(QWidget* AOwner, QSqlDatabase Conector, bool TelaCheia);
  ~TlstAuxiliar() override;

  // ---- Components ----
  TQuery* zrqAuxiliar = nullptr;
  TDataSource* dsrAuxiliar = nullptr;
  TDBGridEx* DBGrid1 = nullptr;
  TQueryModel* Modelo = nullptr;
  QLineEdit* edtConsulta = nullptr;
  QCheckBox* cbConsulta = nullptr;
  QPushButton* BtnOk = nullptr;
  QPushButton* BtnCancel = nullptr;
  QTimer* Timer1 = nullptr;

  // ---- What callers use ----
  void Open();
  // Puts the text in the search box (Bloquear: typing does not change it)
  // and runs a first, limited search.
  void SetFiltro(const QString& Value, bool Bloquear);
  // A search text shorter than two characters lists no row.
  void SetEmBranco() { bEmBranco = true; }
  void SetOcultarCampo(const QString& Value) { fOcultar << Value; }
  // Colours each row's text by its field "corLetra" (a colour as the
  // program stores it: 0x00BBGGRR); the query must have it and
  // "idClassificacao".
  void ListaClassificacao();

  // ---- Internal steps (public for the screens that tune them) ----
  void Pesquisar(bool PrimeiraAbertura);
  void CarregarConsulta(bool PrimeiraAbertura);
  void GuardarTamanhos();
  void AplicarTamanhos();
  void OcultarCampos();
  // The key of the remembered search and of its setting; empty without an owner.
  QString ChaveConsulta() const;
  // The parameter value that replaces the markers for a search text.
  static QString ValorFiltro(const QString& filtro, bool emBranco, bool primeiraAbertura);
  // The text no row holds: what an empty search with SetEmBranco looks for.
  static const QString& Sentinela();

  // ---- Handlers ----
  void FormShow();
  void FormClose();
  bool FormCloseQuery();
  bool FormKeyDown(QKeyEvent* Key);
  bool DBGrid1KeyPress(QKeyEvent* Key);
  void Timer1Timer();
  void DBGrid1DblClick();
  void DBGrid1TitleClick(int coluna);
  void BtnCancelClick();
  void cbConsultaClick();

  const QString& Filtro() const { return sFiltro; }
  bool Fixo() const { return fFixo; }

  // The lookup being shown (null when none).
  static TConsulta* ConsultaAtual;

  void done(int r) override;

 protected:
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* obj, QEvent* ev) override;

 private:
  QSqlDatabase fConexao;
  QPointer<QWidget> fOwner;
  QString sFiltro;
  bool fFixo = false;
  QStringList fSQL;
  QStringList fOcultar;
  QStringList fTamanhoCampo;
  bool bEmBranco = false;
  bool fFechando = false;
  std::unique_ptr<FormBase::TTeclasForm> fTeclas;
};
