/*
 * Builds and runs the form that links an operator to a sector and, optionally, to a person. The
 * three names are read-only on screen: a picker opens a lookup through Escolher, writes the chosen
 * id and name straight into the master record ZQMestre, and MostrarNomes shows them again. The
 * mobile password and the options work the other way round: FormShow loads them into the widgets
 * and BtnOkClick copies them back. That copy happens only after FichaIncompleta finds both an
 * operator and a sector, and the base class finishes the OK step.
 */
#include "registers/forms/UfchOperadores.h"

#include "registers/forms/URegistrosBase.h"
#include "shell/forms/UlstAuxiliar.h"

#include <QtWidgets/QButtonGroup>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>

TfchOperadores::TfchOperadores(TDataSource* fonte, QSqlDatabase conexao) : fConexao(conexao) {
  setWindowTitle(QStringLiteral("Ficha de Operadores por Setor"));
  SetDataSource(fonte, QStringLiteral("idOperador"));

  auto* painel = new QWidget(lgGeral);
  auto* g = new QGridLayout(painel);
  g->setContentsMargins(0, 0, 0, 0);
  // Builds one picker row. edt and btn are references to the member pointers, so each call also
  // assigns the members that the rest of the class uses. The editor is read-only because its text
  // is only a view of the record; an id typed by hand would have nowhere to go.
  auto linha = [&](int r, const QString& rotulo, QLineEdit*& edt, QPushButton*& btn, const char* nome) {
    auto* l = new QLabel(rotulo, painel);
    edt = new QLineEdit(painel);
    edt->setObjectName(QString::fromLatin1(nome));
    edt->setReadOnly(true);
    edt->setMinimumWidth(280);
    // Click focus keeps the read-only names out of the Tab order, while their text can still be
    // selected with the mouse.
    edt->setFocusPolicy(Qt::ClickFocus);
    btn = FormBase::NovoBotao(painel, QStringLiteral("btn") + QString::fromLatin1(nome), QStringLiteral("..."),
                              QStringLiteral("Pesquisar"));
    btn->setMinimumWidth(30);
    l->setBuddy(edt);
    g->addWidget(l, r, 0);
    g->addWidget(edt, r, 1);
    g->addWidget(btn, r, 2);
  };
  linha(0, QStringLiteral("Operador"), edtOperador, BitBtn1, "edtOperador");
  linha(1, QStringLiteral("Setor"), edtSetor, BitBtn3, "edtSetor");
  linha(2, QStringLiteral("Pessoa / Funcionário"), edtPessoa, BitBtn2, "edtPessoa");
  auto* lSenha = new QLabel(QStringLiteral("Senha do Tarv Mobile"), painel);
  edtSenhaMobile = new QLineEdit(painel);
  edtSenhaMobile->setObjectName(QStringLiteral("edtSenhaMobile"));
  edtSenhaMobile->setEchoMode(QLineEdit::Password);
  edtSenhaMobile->setMaxLength(20);
  lSenha->setBuddy(edtSenhaMobile);
  g->addWidget(lSenha, 3, 0);
  g->addWidget(edtSenhaMobile, 3, 1);

  // The two radio buttons are exclusive because they share this group box as parent; moving one
  // elsewhere would let both be checked.
  auto* processos = new QGroupBox(QStringLiteral("Usa Processos"), painel);
  auto* hp = new QHBoxLayout(processos);
  rbProcessosSim = new QRadioButton(QStringLiteral("Sim"), processos);
  rbProcessosNao = new QRadioButton(QStringLiteral("Não"), processos);
  hp->addWidget(rbProcessosSim);
  hp->addWidget(rbProcessosNao);
  auto* liberacao = new QGroupBox(QStringLiteral("Liberação"), painel);
  auto* hl = new QHBoxLayout(liberacao);
  cbLiberarDesconto = new QCheckBox(QStringLiteral("Liberar Desconto"), liberacao);
  cbLiberarCliente = new QCheckBox(QStringLiteral("Liberar Cliente"), liberacao);
  hl->addWidget(cbLiberarDesconto);
  hl->addWidget(cbLiberarCliente);
  g->addWidget(processos, 4, 0, 1, 2);
  g->addWidget(liberacao, 5, 0, 1, 2);
  lgGeral->layout()->addWidget(painel);

  connect(BitBtn1, &QPushButton::clicked, this, [this] { FormBase::Protegido([this] { BitBtn1Click(); }); });
  connect(BitBtn3, &QPushButton::clicked, this, [this] { FormBase::Protegido([this] { BitBtn3Click(); }); });
  connect(BitBtn2, &QPushButton::clicked, this, [this] { FormBase::Protegido([this] { BitBtn2Click(); }); });
}

// Refreshes just the three names from the record. Escolher depends on that: reloading the whole
// form after a pick would overwrite a password or an option that has been changed but not yet
// copied to the record.
void TfchOperadores::MostrarNomes() {
  if (!ZQMestre || !ZQMestre->Active()) return;
  edtOperador->setText(ZQMestre->FieldByName(QStringLiteral("nomeExibicao")).AsString());
  edtSetor->setText(ZQMestre->FieldByName(QStringLiteral("nome")).AsString());
  edtPessoa->setText(ZQMestre->FieldByName(QStringLiteral("razaoSocial")).AsString());
}

void TfchOperadores::FormShow() {
  TfchBase::FormShow();
  if (!ZQMestre || !ZQMestre->Active()) return;
  MostrarNomes();
  edtSenhaMobile->setText(ZQMestre->FieldByName(QStringLiteral("senhaMobile")).AsString());
  // Only 1 means yes. A 0 or any other number selects "Não", so one of the two buttons ends up
  // checked whatever the record holds.
  const bool processos = ZQMestre->FieldByName(QStringLiteral("processos")).AsInteger() == 1;
  rbProcessosSim->setChecked(processos);
  rbProcessosNao->setChecked(!processos);
  cbLiberarDesconto->setChecked(ZQMestre->FieldByName(QStringLiteral("liberaDesconto")).AsInteger() == 1);
  cbLiberarCliente->setChecked(ZQMestre->FieldByName(QStringLiteral("liberaCliente")).AsInteger() == 1);
}

// Shared by the three pickers. The query has to return a column named ID and one named as
// colunaNome, since both are read by name from the chosen row. Cancelling the list leaves the
// record untouched.
void TfchOperadores::Escolher(const QString& titulo, const QStringList& sql, const QString& campoId,
                              const QString& campoNome, const QString& colunaNome) {
  TlstAuxiliar lst(this, fConexao, false);
  lst.setWindowTitle(titulo);
  lst.zrqAuxiliar->SetSQL(sql);
  lst.Open();
  if (lst.exec() != QDialog::Accepted || !ZQMestre) return;
  // The id and the name are written together so that the name on screen matches the key that will
  // be saved. Picking a row with ID 7 and Operador "Caixa" sets idOperador to 7 and nomeExibicao
  // to "Caixa".
  ZQMestre->FieldByName(campoId).SetValue(lst.zrqAuxiliar->FieldByName(QStringLiteral("ID")).Value());
  ZQMestre->FieldByName(campoNome).SetValue(lst.zrqAuxiliar->FieldByName(colunaNome).Value());
  MostrarNomes();
}

// Offers only rows of type "U" with status 0. The alias Operador in the query must stay equal to
// the last argument.
void TfchOperadores::BitBtn1Click() {
  Escolher(QStringLiteral("Lista Auxiliar de Operadores"),
           {QStringLiteral("SELECT"), QStringLiteral("  idOperador AS \"ID\","), QStringLiteral("  nomeExibicao AS Operador"),
            QStringLiteral("FROM acesso_operadores"), QStringLiteral("WHERE tipo = \"U\""),
            QStringLiteral("  AND `status` = 0"), QStringLiteral("  AND (idOperador LIKE \"%%\""),
            QStringLiteral("  OR nomeExibicao LIKE \"%%\")"), QStringLiteral("ORDER BY"), QStringLiteral("  idOperador")},
           QStringLiteral("idOperador"), QStringLiteral("nomeExibicao"), QStringLiteral("Operador"));
}

void TfchOperadores::BitBtn3Click() {
  Escolher(QStringLiteral("Lista Auxiliar de Setores"),
           {QStringLiteral("SELECT"), QStringLiteral("  idSetor AS \"ID\","), QStringLiteral("  Nome"),
            QStringLiteral("FROM setores"), QStringLiteral("WHERE"), QStringLiteral("  idSetor LIKE \"%%\""),
            QStringLiteral("  OR nome LIKE \"%%\""), QStringLiteral("ORDER BY"), QStringLiteral("  idSetor")},
           QStringLiteral("idSetor"), QStringLiteral("nome"), QStringLiteral("Nome"));
}

// Lists only people whose tpFuncionario is "S", the mark that the person form writes for its
// employee role.
void TfchOperadores::BitBtn2Click() {
  Escolher(QStringLiteral("Lista Auxiliar de Pessoas"),
           {QStringLiteral("SELECT"), QStringLiteral("  idPessoa AS \"ID\","), QStringLiteral("  razaoSocial AS \"Nome\""),
            QStringLiteral("FROM pessoas"), QStringLiteral("WHERE"), QStringLiteral("  tpFuncionario= \"S\""),
            QStringLiteral("  AND (idPessoa LIKE \"%%\""), QStringLiteral("  OR razaoSocial LIKE \"%%\")"),
            QStringLiteral("ORDER BY"), QStringLiteral("  idPessoa")},
           QStringLiteral("idPessoa"), QStringLiteral("razaoSocial"), QStringLiteral("Nome"));
}

// Checks both keys without stopping at the first, so a record lacking both gets two messages. The
// person is not checked and may stay blank. ZQMestre must not be null here; BtnOkClick tests it
// first.
bool TfchOperadores::FichaIncompleta() {
  bool incompleta = false;
  if (ZQMestre->FieldByName(QStringLiteral("idOperador")).AsString().isEmpty()) {
    RegistrosBase::Recusar(this, QStringLiteral("Selecione um Operador!"), BitBtn1, MB::ICONERROR);
    incompleta = true;
  }
  if (ZQMestre->FieldByName(QStringLiteral("idSetor")).AsString().isEmpty()) {
    RegistrosBase::Recusar(this, QStringLiteral("Selecione um Setor!"), BitBtn3, MB::ICONERROR);
    incompleta = true;
  }
  return incompleta;
}

// The widgets are copied only after the completeness check, so a refused OK changes nothing in the
// record. The 1 and 0 written here are what FormShow compares against, and the copy must come
// before the base class handles the OK.
void TfchOperadores::BtnOkClick(QObject* Sender) {
  if (!ZQMestre) return;
  if (FichaIncompleta()) return;
  ZQMestre->FieldByName(QStringLiteral("senhaMobile")).SetAsString(edtSenhaMobile->text());
  ZQMestre->FieldByName(QStringLiteral("processos")).SetAsInteger(rbProcessosSim->isChecked() ? 1 : 0);
  ZQMestre->FieldByName(QStringLiteral("liberaDesconto")).SetAsInteger(cbLiberarDesconto->isChecked() ? 1 : 0);
  ZQMestre->FieldByName(QStringLiteral("liberaCliente")).SetAsInteger(cbLiberarCliente->isChecked() ? 1 : 0);
  TfchBase::BtnOkClick(Sender);
}
