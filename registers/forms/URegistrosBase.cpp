#include "registers/forms/URegistrosBase.h"

#include "core/Dialogos.h"
#include "core/uHelpers.h"
#include "shell/forms/CategoryButtonsEx.h"
#include "shell/forms/DBEditEx.h"
#include "shell/forms/UlstAuxiliar.h"

#include <QtWidgets/QPushButton>

#include <QtWidgets/QStyledItemDelegate>
#include <QtWidgets/QTableView>

namespace RegistrosBase {

bool Recusar(QWidget* form, const QString& texto, QWidget* foco, unsigned icone) {
  Mensagem(texto, form ? form->windowTitle() : QString(), MB::OK | icone);
  if (foco) TWinControlHelper::SafeSetFocus(foco);
  return false;
}

int CorParaSistema(const QColor& cor) { return cor.red() | (cor.green() << 8) | (cor.blue() << 16); }

QColor CorGravada(const QVariant& valor, const QColor& padrao) {
  bool ok = false;
  const int v = valor.isNull() ? 0 : valor.toString().trimmed().toInt(&ok);
  return ok ? CorDoSistema(v) : padrao;
}

namespace {

class TDelegateCor : public QStyledItemDelegate {
 public:
  TDelegateCor(QObject* pai, TQuery* consulta, QString chave)
      : QStyledItemDelegate(pai), fConsulta(consulta), fChave(std::move(chave)) {}

 protected:
  void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
    QStyledItemDelegate::initStyleOption(option, index);
    if (!fConsulta || (option->state & QStyle::State_Selected)) return;
    const TField* chave = fConsulta->FindField(fChave);
    const TField* cor = fConsulta->FindField(QStringLiteral("corLetra"));
    if (!chave || !cor) return;
    bool ok1 = false, ok2 = false;
    fConsulta->ValorNaLinha(index.row(), chave->Index()).toString().toLongLong(&ok1);
    const int v = fConsulta->ValorNaLinha(index.row(), cor->Index()).toString().toInt(&ok2);
    if (ok1 && ok2) option->palette.setColor(QPalette::Text, CorDoSistema(v));
  }

 private:
  QPointer<TQuery> fConsulta;
  QString fChave;
};

}  // namespace

void ColorirPorClassificacao(QTableView* grade, TQuery* consulta, const QString& campoChave) {
  grade->setItemDelegate(new TDelegateCor(grade, consulta, campoChave));
}

void Buscar(TlstBase& lista, QSqlDatabase conexao, const QStringList& sql, const QString& campoChave) {
  TlstAuxiliar lst(&lista, conexao, false);
  lst.setWindowTitle(QStringLiteral("Busca"));
  lst.zrqAuxiliar->SetSQL(sql);
  lst.Open();
  if (lst.exec() == QDialog::Accepted && lista.ZQMestre && lst.zrqAuxiliar->FieldCount() > 0) {
    lista.ZQMestre->Locate(campoChave, lst.zrqAuxiliar->Fields(0).Value());
    lista.cxGrid1DBTableView1->setFocus();
  }
}

}  // namespace RegistrosBase

TlstSimples::TlstSimples(TQuery* consulta, QSqlDatabase conexao, const QString& caption, const QString& ficha,
                         const QString& tabela, const QString& chave, const QString& rotuloChave,
                         const QString& rotuloDescricao)
    : fConexao(conexao), fTabela(tabela), fChave(chave), fRotuloChave(rotuloChave), fRotuloDescricao(rotuloDescricao) {
  setWindowTitle(caption);
  ZQMestre = consulta;
  Ficha = ficha;
  OnLocalizarClick = [this] { BtnLocalizarClick(); };
}

void TlstSimples::FormShow() {
  if (ZQMestre && !ZQMestre->Active()) ZQMestre->Open();
  TlstBase::FormShow();
}

void TlstSimples::BtnLocalizarClick() {
  RegistrosBase::Buscar(*this, fConexao,
                        {QStringLiteral("SELECT"),
                         QStringLiteral("  ") + fChave + QStringLiteral(" AS \"") + fRotuloChave + QStringLiteral("\","),
                         QStringLiteral("  descricao AS \"") + fRotuloDescricao + QStringLiteral("\""),
                         QStringLiteral("FROM ") + fTabela, QStringLiteral("WHERE"),
                         QStringLiteral("  ") + fChave + QStringLiteral(" LIKE \"%%\""),
                         QStringLiteral("  OR descricao LIKE \"%%\""), QStringLiteral("ORDER BY"),
                         QStringLiteral("  ") + fChave},
                        fChave);
}

TfchDescricao::TfchDescricao(TDataSource* fonte, const QString& caption, const QString& chave, const QString& mensagem)
    : fMensagem(mensagem) {
  setWindowTitle(caption);
  SetDataSource(fonte, chave);
  dbeDescricao = AddCampo(QStringLiteral("descricao"), QStringLiteral("Descrição"));
}

void TfchDescricao::BtnOkClick(QObject* Sender) {
  BtnOk->setFocus();
  Campos->Gravar();
  if (ZQMestre && ZQMestre->FieldByName(QStringLiteral("descricao")).AsString().trimmed().isEmpty()) {
    RegistrosBase::Recusar(this, fMensagem, dbeDescricao, MB::ICONERROR);
    return;
  }
  TfchBase::BtnOkClick(Sender);
}
