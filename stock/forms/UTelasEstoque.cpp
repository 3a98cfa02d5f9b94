/*
 * Implements the windows that the stock resolver asks for through ITelasEstoque, each as a modal
 * dialog living only for the length of the call. Cancelling is reported apart from a choice: by
 * TResultado, an empty optional or false. InstalarTelasEstoque has to run before the resolver
 * needs any of these windows.
 */
#include "stock/forms/UTelasEstoque.h"

#include "shell/forms/EditEx.h"
#include "shell/forms/UCaixaQuantidade.h"
#include "shell/forms/UlstAuxiliar.h"
#include "stock/forms/UfrmTabelaBase.h"

#include <QtWidgets/QInputDialog>
#include <QtWidgets/QLineEdit>

namespace {

// A null owner, or one that is not a widget, gives null, and the window opens without a parent.
QWidget* Dono(QObject* owner) { return qobject_cast<QWidget*>(owner); }

}  // namespace

ITelasEstoque::TResultado TTelasEstoqueQt::SelecionarProduto(QObject* owner, QSqlDatabase conexao,
                                                             const TConsultaProdutos& consulta,
                                                             const std::function<void(TQuery&)>& lerLinha) {
  TlstAuxiliar lst(Dono(owner), conexao, true);
  lst.setWindowTitle(QStringLiteral("Lista auxiliar de produtos"));
  lst.zrqAuxiliar->SetSQL(consulta.SQL);
  for (auto it = consulta.Parametros.cbegin(); it != consulta.Parametros.cend(); ++it)
    if (TParam* p = lst.zrqAuxiliar->Params().FindParam(it.key())) p->SetValue(it.value());
  if (consulta.EmBranco) lst.SetEmBranco();
  for (const QString& c : consulta.Ocultos) lst.SetOcultarCampo(c);
  lst.Open();
  // With search text, the number of matches decides: none returns Nenhum, one is taken without
  // showing the list, and two or more open it. Without text the list is shown even for a single
  // row.
  if (consulta.ComTexto) {
    const int linhas = lst.zrqAuxiliar->RecordCount();
    if (linhas == 0) return TResultado::Nenhum;
    if (linhas == 1) {
      lst.zrqAuxiliar->First();
      lerLinha(*lst.zrqAuxiliar);
      return TResultado::Escolhido;
    }
  }
  if (lst.exec() != QDialog::Accepted) return TResultado::Cancelado;
  // lerLinha must copy what it needs, because the list and its query are destroyed on return.
  lerLinha(*lst.zrqAuxiliar);
  return TResultado::Escolhido;
}

std::optional<int> TTelasEstoqueQt::EscolherEstoque(QObject* owner, QSqlDatabase conexao) {
  TfrmTabelaEstoque f(Dono(owner));
  f.SetConexao(conexao);
  if (f.exec() != QDialog::Accepted) return std::nullopt;
  return f.IdAtual();
}

std::optional<int> TTelasEstoqueQt::EscolherTabelaPreco(QObject* owner, QSqlDatabase conexao, int preselecionada) {
  TfrmTabelaPreco f(Dono(owner));
  f.SetConexao(conexao);
  f.SetIdTabelaPreco(preselecionada);
  if (f.exec() != QDialog::Accepted) return std::nullopt;
  return f.IdAtual();
}

bool TTelasEstoqueQt::PedirTexto(const QString& titulo, const QString& prompt, QString& valor) {
  QInputDialog d;
  d.setObjectName(QStringLiteral("InputBox"));
  d.setWindowTitle(titulo);
  d.setLabelText(prompt);
  d.setTextValue(valor);
  // On cancel valor keeps the caller's text, which was also the starting text.
  if (d.exec() != QDialog::Accepted) return false;
  valor = d.textValue();
  return true;
}

bool TTelasEstoqueQt::PedirQuantidade(const QString& titulo, const QString& prompt, const QString& campo,
                                      Currency maximo, QString& valor) {
  QInputDialog d;
  d.setObjectName(QStringLiteral("InputBox"));
  d.setWindowTitle(titulo);
  d.setLabelText(prompt);
  d.setTextValue(valor);
  // QInputDialog creates its own line edit, so the box is looked up as a child. Both the numeric
  // setup and the watcher receive maximo, and they are attached before exec so that they cover the
  // first key.
  if (auto* caixa = d.findChild<QLineEdit*>()) {
    caixa->setProperty("NomeCampo", campo);
    EditEx::TornarNumerica(caixa, 3, 0, maximo.ToDouble());
    TCaixaQuantidade::Vigiar(caixa, maximo);
  }
  if (d.exec() != QDialog::Accepted) return false;
  valor = d.textValue();
  return true;
}

// Ownership passes to SetTelasEstoque, so the caller keeps no pointer to the object.
void InstalarTelasEstoque() { SetTelasEstoque(std::make_unique<TTelasEstoqueQt>()); }
