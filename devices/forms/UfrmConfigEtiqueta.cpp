/*
 * Builds the label settings form, loads it from the settings table, redraws a sample row on
 * changes and writes the values back. SetConfiguracao has to run before BtnOkClick, because it
 * sets the group under which the keys are stored. While it loads, fCarregando holds Alterar back.
 * Type, columns and back-feed are stored by the code in brackets and the port by its text, but
 * model and DPI by list position, so the order of those two lists is part of the stored data.
 */
#include "devices/forms/UfrmConfigEtiqueta.h"
#include "shell/forms/EditEx.h"

#include "core/Dialogos.h"
#include "core/UFuncoesBanco.h"
#include "core/UString.h"
#include "core/UConstantes.h"
#include "devices/uImpressaoEtiquetas.h"
#include "shell/forms/UMDI.h"
#include "voza/base/Exception.h"

#include <QtGui/QCloseEvent>
#include <QtSql/QSqlError>
#include <QtSql/QSqlQuery>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QFrame>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMdiSubWindow>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSpinBox>
#include <QtWidgets/QVBoxLayout>

namespace {

// The range also guards loaded values, since a spin box holds what it is given to its limits: a
// temperature of 99 becomes 20. A new box starts at its minimum, because the initial 0 lies below
// every range used here.
QSpinBox* Numero(int minimo, int maximo, QWidget* pai) {
  auto* s = new QSpinBox(pai);
  EditEx::TornarInteira(s);
  s->setRange(minimo, maximo);
  return s;
}

// A selecionado of -1 leaves the list with nothing chosen.
QComboBox* Lista(const QStringList& itens, int selecionado, QWidget* pai) {
  auto* c = new QComboBox(pai);
  c->addItems(itens);
  c->setCurrentIndex(selecionado);
  return c;
}

// The code of the chosen item ("[2] Roupa" gives 2), -1 with nothing chosen.
int CodigoDoItem(const QComboBox* c) {
  // toInt gives 0 for text that is no number; testing the index first keeps "nothing chosen" apart
  // from a real code 0 such as "[0] Sem".
  return c->currentIndex() < 0 ? -1 : CodigoEntreColchetes(c->currentText()).toInt();
}

// IndiceDoCodigo searches a list of texts, not a combo box, so the items are copied out in order
// and the index found fits the box.
QStringList Itens(const QComboBox* c) {
  QStringList r;
  for (int i = 0; i < c->count(); ++i) r << c->itemText(i);
  return r;
}

}  // namespace

TfrmConfigEtiqueta::TfrmConfigEtiqueta(QSqlDatabase AConexao, QWidget* AParent)
    : QWidget(AParent), fConexao(std::move(AConexao)) {
  setObjectName(QStringLiteral("frmConfigEtiqueta"));
  setWindowTitle(QStringLiteral("Configuração de Etiqueta"));
  auto* raiz = new QVBoxLayout(this);

  auto* gbImpressora = new QGroupBox(QStringLiteral("Impressora"), this);
  auto* fi = new QFormLayout(gbImpressora);
  cbPorta = new QComboBox(gbImpressora);
  // Editable, so that any share or file name can be typed; the entries are only suggestions, and
  // index -1 below leaves the text empty.
  cbPorta->setEditable(true);
  cbPorta->addItems({QStringLiteral("LPT1"), QStringLiteral("LPT2"), QStringLiteral("COM1"), QStringLiteral("COM2"),
                     QStringLiteral("COM3"), QStringLiteral("\\\\127.0.0.1\\ARGOX")});
  cbPorta->setCurrentIndex(-1);
  // The position is what gets saved, so "BEMATECH" is stored as 6. A new entry belongs at the end,
  // or saved settings would select another model.
  cbModelo = Lista({QStringLiteral("etqNenhuma"), QStringLiteral("etqPpla"), QStringLiteral("etqPPlb"),
                    QStringLiteral("etqZPLII"), QStringLiteral("etqEpl2"), QStringLiteral("ELGIN"),
                    QStringLiteral("BEMATECH")},
                   2, gbImpressora);
  cbDPI = Lista({QStringLiteral("dpi203"), QStringLiteral("dpi300"), QStringLiteral("dpi600")}, 0, gbImpressora);
  cbRetorno = Lista({QStringLiteral("[0] Sem"), QStringLiteral("[1] On"), QStringLiteral("[2] Off")}, 0, gbImpressora);
  seAvanco = Numero(1, 9999, gbImpressora);
  seTemp = Numero(5, 20, gbImpressora);
  fi->addRow(QStringLiteral("Porta"), cbPorta);
  fi->addRow(QStringLiteral("Modelo"), cbModelo);
  fi->addRow(QStringLiteral("DPI"), cbDPI);
  fi->addRow(QStringLiteral("Retorno"), cbRetorno);
  fi->addRow(QStringLiteral("Avanço"), seAvanco);
  fi->addRow(QStringLiteral("Temperatura"), seTemp);

  auto* gbEtiqueta = new QGroupBox(QStringLiteral("Etiqueta"), this);
  auto* fe = new QFormLayout(gbEtiqueta);
  cbTipo = Lista({QStringLiteral("[1] Simples"), QStringLiteral("[2] Roupa"), QStringLiteral("[3] Fabricação Roupa"),
                  QStringLiteral("[4] Fabricação Simples")},
                 -1, gbEtiqueta);
  cbQtdeColunas = Lista({QStringLiteral("[1] Uma coluna"), QStringLiteral("[2] Duas colunas"),
                         QStringLiteral("[3] Três colunas")},
                        1, gbEtiqueta);
  cbInverter = new QCheckBox(QStringLiteral("Inverter"), gbEtiqueta);
  seBorda = Numero(1, 10, gbEtiqueta);
  seIntervalo = Numero(1, 10, gbEtiqueta);
  seLargura = Numero(10, 100, gbEtiqueta);
  seAltura = Numero(10, 100, gbEtiqueta);
  seMargemSuperior = Numero(1, 100, gbEtiqueta);
  seMargemEsquerda = Numero(1, 10, gbEtiqueta);
  fe->addRow(QStringLiteral("Tipo:"), cbTipo);
  fe->addRow(QStringLiteral("Q. Colunas"), cbQtdeColunas);
  fe->addRow(QString(), cbInverter);
  fe->addRow(QStringLiteral("Borda"), seBorda);
  fe->addRow(QStringLiteral("Intervalo"), seIntervalo);
  fe->addRow(QStringLiteral("Largura"), seLargura);
  fe->addRow(QStringLiteral("Altura"), seAltura);
  fe->addRow(QStringLiteral("Mrg. Superior"), seMargemSuperior);
  fe->addRow(QStringLiteral("Mrg. Esquerda"), seMargemEsquerda);

  auto* linha = new QHBoxLayout;
  linha->addWidget(gbImpressora);
  linha->addWidget(gbEtiqueta);
  raiz->addLayout(linha);

  pPapel = new QFrame(this);
  pPapel->setFrameShape(QFrame::Box);
  for (int i = 0; i < 3; ++i) {
    pEtiqueta[i] = new QFrame(pPapel);
    // A plain child frame does not paint its own background; this and the white palette set the
    // label apart from the paper.
    pEtiqueta[i]->setAutoFillBackground(true);
    QPalette p = pEtiqueta[i]->palette();
    p.setColor(QPalette::Window, Qt::white);
    pEtiqueta[i]->setPalette(p);
    lExemplo[i] = new QLabel(QStringLiteral("EXEMPLO"), pEtiqueta[i]);
  }
  // The paper gets a fixed size from Alterar, and the alignment keeps it at the left edge of a
  // wider form.
  raiz->addWidget(pPapel, 0, Qt::AlignLeft);

  auto* botoes = new QHBoxLayout;
  BtnOk = new QPushButton(QStringLiteral("Ok e Sair"), this);
  btnSair = new QPushButton(QStringLiteral("Sair"), this);
  botoes->addStretch();
  botoes->addWidget(BtnOk);
  botoes->addWidget(btnSair);
  raiz->addLayout(botoes);
  raiz->addStretch();

  // Connected only after the starting values are in place, so building the form triggers no
  // redraws; the single call at the end draws the first preview.
  for (QSpinBox* s : {seAvanco, seTemp, seBorda, seIntervalo, seLargura, seAltura, seMargemSuperior, seMargemEsquerda})
    connect(s, &QSpinBox::valueChanged, this, [this] { Alterar(); });
  for (QComboBox* c : {cbTipo, cbQtdeColunas, cbRetorno})
    connect(c, &QComboBox::currentIndexChanged, this, [this] { Alterar(); });
  connect(BtnOk, &QPushButton::clicked, this, [this] { BtnOkClick(); });
  connect(btnSair, &QPushButton::clicked, this, [this] { btnSairClick(); });
  Alterar();
}

void TfrmConfigEtiqueta::SetConfiguracao(const QString& Grupo, int qtdeColunas) {
  FGrupo = Grupo;
  // Reads one key of the group, with padrao standing in for a key not stored yet. These defaults
  // differ from the constructor's choices: a group with no rows selects model 1 and DPI 1, not 2
  // and 0.
  auto ler = [&](const char* chave, const QVariant& padrao) {
    return GetConfig(FGrupo, QString::fromLatin1(chave), padrao, fConexao);
  };
  // Nearly every assignment below would otherwise run Alterar with half the values loaded; one
  // call after the flag falls draws the complete set.
  fCarregando = true;
  try {
    if (qtdeColunas == -1) {
      cbQtdeColunas->setCurrentIndex(
          IndiceDoCodigo(Itens(cbQtdeColunas), ler("qtdeColunas", QStringLiteral("1")).toString(), -1, false));
    } else {
      // The opener's count wins over the stored one, and the locked list keeps the user from
      // changing it.
      cbQtdeColunas->setCurrentIndex(IndiceDoCodigo(Itens(cbQtdeColunas), QString::number(qtdeColunas), -1, false));
      cbQtdeColunas->setEnabled(false);
    }
    // The default code 0 matches no item, so the fallback index 0 applies and "[1] Simples" is
    // chosen. The column list falls back to -1 instead, which leaves it empty.
    cbTipo->setCurrentIndex(IndiceDoCodigo(Itens(cbTipo), ler("tipo", QStringLiteral("0")).toString(), 0, false));
    cbRetorno->setCurrentIndex(
        IndiceDoCodigo(Itens(cbRetorno), ler("retorno", QStringLiteral("0")).toString(), 0, false));
    cbPorta->setEditText(ler("porta", 1).toString());
    cbModelo->setCurrentIndex(ler("modelo", 1).toInt());
    cbDPI->setCurrentIndex(ler("dpi", 1).toInt());
    seAvanco->setValue(ler("avanco", 600).toInt());
    // True by default, but the closing Alterar unticks the box unless type and columns allow it.
    cbInverter->setChecked(ConfigVerdadeira(ler("inverter", true)));
    seTemp->setValue(ler("temperatura", 10).toInt());
    seBorda->setValue(ler("borda", 1).toInt());
    seIntervalo->setValue(ler("intervalo", 1).toInt());
    seLargura->setValue(ler("largura", 10).toInt());
    seAltura->setValue(ler("altura", 10).toInt());
    seMargemSuperior->setValue(ler("margemSuperior", 1).toInt());
    seMargemEsquerda->setValue(ler("margemEsquerda", 1).toInt());
  } catch (...) {
    // The flag must fall on failure too, or Alterar would ignore every later change; the error
    // still goes on to the caller.
    fCarregando = false;
    throw;
  }
  fCarregando = false;
  Alterar();
}

void TfrmConfigEtiqueta::Alterar() {
  if (fCarregando) return;
  // A column count that matches no item draws one column.
  const int n = qBound(1, CodigoDoItem(cbQtdeColunas), 3);
  const int largura = 4 * seLargura->value();
  const int altura = 4 * seAltura->value();
  const int intervalo = 4 * seIntervalo->value();
  // x is the left edge of the next label. With border 2, width 30 and gap 3 the labels start at 8,
  // 140 and 272.
  int x = 4 * seBorda->value();
  for (int i = 0; i < 3; ++i) {
    pEtiqueta[i]->setVisible(i < n);
    // Hidden labels are placed as well, so they already sit right when the column count grows.
    pEtiqueta[i]->setGeometry(x, 5, largura, altura);
    lExemplo[i]->move(4 * seMargemEsquerda->value(), 4 * seMargemSuperior->value());
    x += largura + intervalo;
  }
  // Two borders, n labels and the gaps between them: with three labels of 120, borders of 8 and
  // gaps of 12 this is 16 + 360 + 24 = 400. The extra 10 in height leaves 5 pixels above and
  // below.
  pPapel->setFixedSize(8 * seBorda->value() + n * largura + (n - 1) * intervalo, altura + 10);
  const int tipo = CodigoDoItem(cbTipo);
  // Only types 2 and 3 in three columns offer the box. The raw code is compared, not the bounded
  // n, so an empty column list does not qualify.
  const bool inverter = (tipo == 2 || tipo == 3) && CodigoDoItem(cbQtdeColunas) == 3;
  cbInverter->setVisible(inverter);
  // A hidden box must not save a tick the user cannot see. Going from three columns to two and
  // back therefore leaves it unticked.
  if (!inverter) cbInverter->setChecked(false);
}

void TfrmConfigEtiqueta::BtnOkClick() {
  // Nothing chosen is stored as "-1", a code that matches no item on the next load.
  const auto codigo = [](const QComboBox* c) {
    return c->currentIndex() < 0 ? QStringLiteral("-1") : CodigoEntreColchetes(c->currentText());
  };
  // All values are taken from the form before the first write. The key names must match those read
  // in SetConfiguracao.
  const std::pair<const char*, QVariant> valores[] = {
      {"porta", cbPorta->currentText()},
      {"modelo", cbModelo->currentIndex()},
      {"dpi", cbDPI->currentIndex()},
      {"tipo", codigo(cbTipo)},
      {"qtdeColunas", codigo(cbQtdeColunas)},
      {"retorno", codigo(cbRetorno)},
      {"avanco", seAvanco->value()},
      {"inverter", cbInverter->isChecked()},
      {"temperatura", seTemp->value()},
      {"borda", seBorda->value()},
      {"intervalo", seIntervalo->value()},
      {"largura", seLargura->value()},
      {"altura", seAltura->value()},
      {"margemSuperior", seMargemSuperior->value()},
      {"margemEsquerda", seMargemEsquerda->value()},
  };
  try {
    for (const auto& [chave, valor] : valores) SetConfig(FGrupo, QString::fromLatin1(chave), valor, false, fConexao);
    QSqlQuery q(fConexao);
    // With autocommit off, this makes the rows visible to other connections. A refused commit is
    // thrown so that it shares the handler below and the form stays open.
    if (!q.exec(QStringLiteral("COMMIT"))) throw Exception(q.lastError().text());
  } catch (const Exception& e) {
    // The form stays open; the keys written before the failure are not undone here.
    Mensagem(e.Message(), windowTitle(), MB::OK | MB::ICONERROR);
    return;
  }
  Fechar();
}

void TfrmConfigEtiqueta::btnSairClick() { Fechar(); }

void TfrmConfigEtiqueta::Fechar() {
  // Inside the MDI area the parent is the frame; closing it also closes this widget and so leads
  // to closeEvent. A form standing alone closes itself.
  if (auto* janela = qobject_cast<QMdiSubWindow*>(parentWidget()))
    janela->close();
  else
    close();
}

bool TfrmConfigEtiqueta::event(QEvent* AEvento) {
  // Runs on every activation, so a sub-window the user has restored is maximised again when it
  // comes back to the front.
  if (AEvento->type() == QEvent::WindowActivate)
    if (auto* janela = qobject_cast<QMdiSubWindow*>(parentWidget())) janela->showMaximized();
  return QWidget::event(AEvento);
}

void TfrmConfigEtiqueta::closeEvent(QCloseEvent* AEvento) {
  QWidget::closeEvent(AEvento);
  // MDIGlobal is told only about a form that sits in a sub-window; one opened alone, as in the
  // tests, skips this.
  if (MDIGlobal && qobject_cast<QMdiSubWindow*>(parentWidget())) MDIGlobal->ApagaForm(this);
}
