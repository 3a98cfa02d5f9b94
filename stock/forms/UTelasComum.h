#pragma once
// What the stock movement screens share: their message boxes (titled with
// the form's caption), a combo of bracketed items, a grid of plain rows,
// the printing of a stock receipt with its one failure message, and the
// packing list of a movement.
//
// The packing list (TrptRomaneio) and the request report
// (TrptSolicitacaoUSOCONSUMO) are reports of their own subsystem, reached
// by class name through the MDI registry: a registered report is opened,
// given its properties (sID and Modo for the packing list) and its
// BtnPrintClick slot is invoked.  While no report is registered under the
// name, the buttons that open it are disabled and a save goes on without
// the preview.

#include "core/UQueryModel.h"
#include "shell/forms/UFormBase.h"
#include "stock/UComprovanteEstoque.h"

#include <QtCore/QMap>
#include <QtCore/QVariant>
#include <QtGui/QColor>

#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtSql/QSqlDatabase>

#include <cstdint>
#include <functional>

class QBoxLayout;
class QComboBox;
class QDateEdit;
class QDialog;
class QFormLayout;
class QPushButton;
class QTableView;
class QTableWidget;
class QWidget;
class TDBEditEx;

// An MDI child of the stock screens: Esc closes it, and closing runs
// AoFechar and releases it from the registry.
class TFormMovimento : public TFormBase {
  Q_OBJECT
 public:
  using TFormBase::TFormBase;

 protected:
  virtual void AoFechar() {}
  void keyPressEvent(QKeyEvent* e) override;
  void closeEvent(QCloseEvent* e) override;
};

namespace TelasMovimento {

// How a grid row is drawn, taken from one of its fields.
struct TEstiloLinha {
  bool Riscado = false;
  bool Negrito = false;
  QColor Cor;  // invalid: the grid's own
};

// A query's grid model whose rows each take the look that `estilo` gives
// for the row's value of `campo`.
class TModeloEstilo : public TQueryModel {
 public:
  TModeloEstilo(TQuery* query, const QString& campo, std::function<TEstiloLinha(const QString& valor)> estilo,
                QObject* parent);
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  TEstiloLinha EstiloDaLinha(int linha) const;

 private:
  QString fCampo;
  std::function<TEstiloLinha(const QString&)> fEstilo;
};

void Erro(QWidget* form, const QString& texto);
void Informacao(QWidget* form, const QString& texto);
// Yes/No with the question icon; true on anything but No.
bool Pergunta(QWidget* form, const QString& texto);

// A button of a screen's button row, by object name and caption.
QPushButton* Botao(QWidget* dono, QBoxLayout* barra, const char* nome, const char* texto);

// The filter row of a list of a period ("Período de:" ... " a ", the
// current month) and a situation: each change runs `filtrar`.
struct TFiltroPeriodo {
  QDateEdit* Inicio = nullptr;
  QDateEdit* Fim = nullptr;
  QComboBox* Situacao = nullptr;
};
TFiltroPeriodo BarraPeriodo(QWidget* dono, QBoxLayout* pai, const QStringList& situacoes, int selecionada,
                            const std::function<void()>& filtrar);
// Puts the filter into the list query (reopening it); a failure shows
// "Erro ao fazer" + double quote + CR + the message.
void AplicarFiltro(QWidget* form, TQuery* consulta, const QString& filtro);
// The same with the condition's bound values (":name" in the condition); a
// failure also puts the list's SQL back as it was.
void AplicarFiltro(QWidget* form, TQuery* consulta, const QString& filtro, const QVariantMap& valores);
// The current row's key of a list query; 0 when it has no row.
std::int64_t ChaveAtual(TQuery* consulta, const QString& campo);

// The "Salvar" / "Cancelar" row of a dialog's form (Cancelar rejects);
// gives "Salvar" (object name BtnOk), which the caller connects.
QPushButton* BarraSalvarCancelar(QDialog* dialogo, QFormLayout* formulario);

void PreencherCombo(QComboBox* combo, const QStringList& itens, int selecionado);

// A read-only grid with these column captions.
QTableWidget* NovaGrade(QWidget* pai, const QStringList& colunas);
void DefinirLinha(QTableWidget* grade, int linha, const QStringList& valores);

// The lookup "Busca" over the statement (markers "%%", bound parameters);
// the chosen row's first column, or an invalid value when cancelled.
QVariant Buscar(QWidget* dono, QSqlDatabase conexao, const QStringList& sql,
                const QMap<QString, QVariant>& parametros = {});
// Moves the query to the row whose field has the value and the grid with it.
void IrPara(TQuery* query, QTableView* grade, const QString& campo, const QVariant& valor);

// Prints when the station has a receipt printer; any failure shows
// "Mini-Impressora Não CONECTADA" (error, the form's caption).
void ImprimirComprovante(QWidget* form, const TComprovante& comprovante);

// Opens the record form registered as `classe` over the data module's
// shared query: the query keeps only the rows of `filtro` (one row, or none
// for a new one), goes into insert (`novo`) or edit of that row, and the
// form edits it; `aoFechar` runs once the form is gone.  Nothing happens
// while a form of that class is open; an edit of an empty result says
// "Não existe registro para exibir.".
void AbrirFichaCompartilhada(QWidget* lista, TQuery* consulta, const QString& filtro, bool novo, const QString& classe,
                             const std::function<void()>& aoFechar);

// What the record forms over the shared queries share: the query is being
// edited or inserted; a field's money (0 when null); an editor made
// read-only (light blue, out of the tab order) or editable again; a "..."
// lookup button beside an editor laid out by AddCampo; a caption above a
// control, as the base forms lay them out.
bool Editando(const TQuery* q);
Currency MoedaDoCampo(const TQuery& q, const char* campo);
void TravarEditor(TDBEditEx* e, bool travado = true);
QPushButton* BotaoAoLado(TDBEditEx* editor, const char* nome, const QString& dica);
QWidget* Rotulado(QWidget* pai, const QString& rotulo, QWidget* editor, QWidget* extra = nullptr);

// The report class names and whether one is registered.
inline const QString kRomaneio = QStringLiteral("TrptRomaneio");
inline const QString kRelatorioSolicitacao = QStringLiteral("TrptSolicitacaoUSOCONSUMO");
bool RelatorioRegistrado(const QString& classe);
// The packing list of the movement (modoMov "E" ENTRADA, else SAÍDA) when
// the report is registered; nothing otherwise.
void MostrarRomaneio(std::int64_t idMovimentacao, const QString& modoMov);

}  // namespace TelasMovimento
