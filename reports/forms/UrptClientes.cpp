/*
 * Holds two customer report windows, one filtered by classification and one by route. Each
 * constructor creates the filter controls and the bands, and BtnPrintClick turns the controls into
 * query arguments and passes ImprimirRelatorio a function that runs the query. Combo entries carry
 * their code in square brackets, which CodigoEntreColchetes takes out again, so the entry text is
 * the link between what is shown and what is queried. For values picked from a list window, the
 * code is kept in a member beside the text box and both must change together.
 */
#include "reports/forms/UrptClientes.h"

#include "core/Dialogos.h"
#include "core/UString.h"
#include "reports/URelatorioBase.h"
#include "reports/forms/base/UControlesRelatorio.h"
#include "shell/forms/UFormBase.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

// ---------------------------------------------------------------- by classification

TrptClienteClassificacao::TrptClienteClassificacao(QSqlDatabase conexao, QWidget* parent)
    : TrptFiltrado(parent), fConexao(conexao), fRelatorios(conexao) {
  setObjectName(QStringLiteral("rptClienteClassificacao"));
  setWindowTitle(QStringLiteral("Relatório de Clientes por Classificação"));
  edtClassificacao = AdicionarPesquisa(QStringLiteral("Selecione a Classificação:"), QStringLiteral("edtClassificacao"),
                                       QStringLiteral("BitBtn1"), BitBtn1);
  edtClassificacao->clear();
  Button1 = new QPushButton(QStringLiteral("Limpar"), edtClassificacao->parentWidget());
  Button1->setObjectName(QStringLiteral("Button1"));
  edtClassificacao->parentWidget()->layout()->addWidget(Button1);
  cbCliente = new QCheckBox(QStringLiteral("Apenas Cliente com Classificação"), PanelForm);
  cbCliente->setObjectName(QStringLiteral("cbCliente"));
  AdicionarFiltro(QString(), cbCliente);
  cbContador = new QComboBox(PanelForm);
  cbContador->setObjectName(QStringLiteral("cbContador"));
  AdicionarFiltro(QStringLiteral("Contador/Credenciado"), cbContador);
  edtCidade = AdicionarPesquisa(QStringLiteral("Cidade"), QStringLiteral("edtCidade"), QStringLiteral("BitBtn2"), BitBtn2);
  edtUF = new QLineEdit(QStringLiteral("****"), edtCidade->parentWidget());
  edtUF->setObjectName(QStringLiteral("edtUF"));
  edtUF->setReadOnly(true);
  edtUF->setFixedWidth(50);
  // The state box goes in front of the city box. insertWidget is not part of QLayout, hence the
  // cast, which is unchecked and relies on AdicionarPesquisa laying its row out with a
  // QHBoxLayout.
  static_cast<QHBoxLayout*>(edtCidade->parentWidget()->layout())->insertWidget(0, edtUF);
  cbMensalistas = new QCheckBox(QStringLiteral("Apenas Mensalistas"), PanelForm);
  cbMensalistas->setObjectName(QStringLiteral("cbMensalistas"));
  AdicionarFiltro(QString(), cbMensalistas);
  cbEndereco = new QCheckBox(QStringLiteral("Exibir endereço completo"), PanelForm);
  cbEndereco->setObjectName(QStringLiteral("cbEndereco"));
  AdicionarFiltro(QString(), cbEndereco);
  auto* aniversario = new QWidget(PanelForm);
  auto* la = new QHBoxLayout(aniversario);
  la->setContentsMargins(0, 0, 0, 0);
  cbAniversario = new QCheckBox(QStringLiteral("Aniversariando em"), aniversario);
  cbAniversario->setObjectName(QStringLiteral("cbAniversario"));
  cbMesAniversario = new QComboBox(aniversario);
  cbMesAniversario->setObjectName(QStringLiteral("cbMesAniversario"));
  la->addWidget(cbAniversario);
  la->addWidget(cbMesAniversario);
  AdicionarFiltro(QString(), aniversario);

  EscolherClassificacao = [this](QVariantMap& l) { return ::EscolherClassificacao(this, fConexao, l); };
  EscolherCidade = [this](QVariantMap& l) { return ::EscolherCidade(this, fConexao, l); };
  connect(BitBtn1, &QPushButton::clicked, this, [this] { FormBase::Protegido([this] { BitBtn1Click(); }); });
  connect(BitBtn2, &QPushButton::clicked, this, [this] { FormBase::Protegido([this] { BitBtn2Click(); }); });
  connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
  // clicked is emitted for the user's clicks but not for setChecked, so code that ticks the box
  // has to call cbAniversarioClick as well.
  connect(cbAniversario, &QCheckBox::clicked, this, [this] { cbAniversarioClick(); });

  SetPaisagem();
  SetTitulo(QStringLiteral("Relatório de Clientes por Classificação"));
  TBanda& titulos = QuickRep.BandaPrimeiraPagina();
  titulos.Altura = 5;
  titulos.LinhaAbaixo = true;
  TBanda& d = QuickRep.Detalhe();
  d.Nome = QStringLiteral("DetailBand1");
  d.Altura = 5;
  using URelatorioBase::TColunaRelatorio;
  URelatorioBase::AdicionarColunas(
      titulos, d,
      {TColunaRelatorio({}, QStringLiteral("Cliente"), QStringLiteral("idPessoa"), 0, 80),
       TColunaRelatorio({}, QStringLiteral("Classificação"), QStringLiteral("Classificacao"), 81, 40),
       TColunaRelatorio(QStringLiteral("lblVariavel"), QStringLiteral("Contador/Credenciado"), QStringLiteral("Contador"),
                        122, 55, {}, QStringLiteral("qrdbVariavel")),
       TColunaRelatorio({}, QStringLiteral("Tel"), QStringLiteral("tel"), 178, 26),
       TColunaRelatorio({}, QStringLiteral("Cel"), QStringLiteral("cel"), 205, 26),
       TColunaRelatorio({}, QStringLiteral("Cidade"), QStringLiteral("cidade"), 232, 45)});
  // The customer column reads "id - name".
  TElemento* cliente = d.Elementos.front().get();
  // Made plain text because its content joins two fields; the handler below finds it by the name
  // given here. It is taken as the first element of the band, so the customer column has to stay
  // first in the list above.
  cliente->Tipo = TTipoElemento::teTexto;
  cliente->Nome = QStringLiteral("qrlCliente");
  // BtnPrintClick switches this band on and off as the first child of the detail band, so no other
  // child may be added before it.
  TBanda& endereco = d.Filho(5);
  endereco.Nome = QStringLiteral("ChildEndereco");
  endereco.Campo(QStringLiteral("Endereco"), QRectF(0, 0, 277, 5));
  // Runs before each customer line: idPessoa 50 and Cliente ANA give "50 - ANA". The address band
  // is captured by reference and gets the line's colour, so that both read as one block in the
  // alternating shading.
  d.AntesDeImprimir = [this, &endereco](TBanda& b) {
    b.Elemento(QStringLiteral("qrlCliente"))->Texto = QuickRep.Valor(QStringLiteral("idPessoa")).toString() +
                                                       QStringLiteral(" - ") +
                                                       QuickRep.Valor(QStringLiteral("Cliente")).toString();
    b.Cor = gZebrado ? QColor(Qt::white) : QColor(0xEE, 0xEE, 0xEE);
    gZebrado = !gZebrado;
    endereco.Cor = b.Cor;
  };
  TBanda& s = QuickRep.Sumario();
  s.Altura = 6;
  s.LinhaAcima = true;
  s.Texto(QStringLiteral("qrlQuantidade"), QRectF(0, 0, 80, 6), QString(), true);
  // The count is read when the summary prints, because no rows are loaded yet while the
  // constructor runs.
  s.AntesDeImprimir = [this](TBanda& b) {
    b.Elemento(QStringLiteral("qrlQuantidade"))->Texto =
        QStringLiteral("Quantidade:  ") + QString::number(QuickRep.Dados.Count());
  };

  // FormCreate.
  if (fConexao.isOpen())
    cbContador->addItems(ListaCodigoDescricao(
        fConexao, QStringLiteral("SELECT idPessoa, razaoSocial FROM pessoas WHERE tpCredenciada = \"S\""),
        QStringLiteral("idPessoa"), QStringLiteral("razaoSocial"), QStringLiteral("Nenhum"), false));
  else
    cbContador->addItem(QStringLiteral("- Nenhum"));
  // Entry 0 stands for no accountant, and BtnPrintClick filters only on an index above 0.
  cbContador->setCurrentIndex(0);
  // March becomes an entry starting with "[3]", from which BtnPrintClick gets the month number 3
  // back.
  for (int m = 1; m <= 12; ++m)
    cbMesAniversario->addItem(QStringLiteral("[") + QString::number(m) + QStringLiteral("] ") + NomeMesMaiusculo(m));
  // Months count from 1 and entries from 0, so March selects index 2.
  cbMesAniversario->setCurrentIndex(QDate::currentDate().month() - 1);
  cbMesAniversario->setEnabled(false);
  FormCreate();
}

// With a classification chosen, the "only classified" box has no use and is disabled until
// Button1Click. Disabling does not change its tick, which is still read when printing.
void TrptClienteClassificacao::BitBtn1Click() {
  QVariantMap l;
  if (!EscolherClassificacao(l)) return;
  edtClassificacao->setText(l.value(QStringLiteral("Classificação")).toString());
  Classificacao = l.value(QStringLiteral("ID")).toString();
  cbCliente->setEnabled(false);
}

void TrptClienteClassificacao::BitBtn2Click() {
  QVariantMap l;
  if (!EscolherCidade(l)) return;
  CodCidade = l.value(QStringLiteral("Cod. Cidade")).toString();
  edtUF->setText(l.value(QStringLiteral("UF")).toString());
  edtCidade->setText(l.value(QStringLiteral("Cidade")).toString());
}

// Clears the codes along with the texts, since BtnPrintClick reads Classificacao and CodCidade and
// would go on filtering by a code whose text had gone. The check boxes keep their ticks.
void TrptClienteClassificacao::Button1Click() {
  edtClassificacao->clear();
  Classificacao.clear();
  cbCliente->setEnabled(true);
  edtCidade->setText(QStringLiteral("Todas"));
  edtUF->setText(QStringLiteral("****"));
  CodCidade.clear();
  cbContador->setCurrentIndex(0);
}

// One column serves two purposes: its heading and the field it reads are swapped together, so the
// birth date never appears under the accountant heading. Both elements are found by the names
// given in the constructor's column list.
void TrptClienteClassificacao::cbAniversarioClick() {
  const bool marcado = cbAniversario->isChecked();
  cbMesAniversario->setEnabled(marcado);
  TElemento* titulo = QuickRep.Elemento(QStringLiteral("lblVariavel"));
  TElemento* campo = QuickRep.Elemento(QStringLiteral("qrdbVariavel"));
  titulo->Texto = marcado ? QStringLiteral("Dt. Nascimento") : QStringLiteral("Contador/Credenciado");
  campo->Campo = marcado ? QStringLiteral("dtNascimento") : QStringLiteral("Contador");
}

// Copies the controls into a filter; the accountant and the month are set only when chosen and
// otherwise keep the filter's initial values. The lambda takes the filter by value, so it does not
// depend on this local variable.
void TrptClienteClassificacao::BtnPrintClick() {
  TRelatoriosCadastro::TFiltroClientes f;
  f.Classificacao = Classificacao;
  if (cbContador->currentIndex() > 0) f.Contador = CodigoEntreColchetes(cbContador->currentText());
  f.Cidade = CodCidade;
  if (cbAniversario->isChecked()) f.MesAniversario = CodigoEntreColchetes(cbMesAniversario->currentText()).toInt();
  f.ApenasClassificados = cbCliente->isChecked();
  f.Mensalistas = cbMensalistas->isChecked();
  // Has to be set before printing starts, as it decides whether the address line appears under
  // each customer.
  QuickRep.Detalhe().Filhos.front()->Habilitada = cbEndereco->isChecked();
  ImprimirRelatorio([this, f] { return fRelatorios.ClientesClassificacao(f); });
}

// ---------------------------------------------------------------- by route

TrptClienteRota::TrptClienteRota(QSqlDatabase conexao, QWidget* parent)
    : TrptFiltrado(parent), fRelatorios(conexao) {
  setObjectName(QStringLiteral("rptClienteRota"));
  setWindowTitle(QStringLiteral("Clientes por rota"));
  cbRota = new QComboBox(PanelForm);
  cbRota->setObjectName(QStringLiteral("cbRota"));
  AdicionarFiltro(QStringLiteral("Rota"), cbRota);
  cbRota->addItems(ListaCodigoDescricao(conexao, QStringLiteral("SELECT idRota, nome FROM rotas ORDER BY idRota"),
                                        QStringLiteral("idRota"), QStringLiteral("nome"), QString(), false));
  // Filling a combo box selects its first entry; -1 undoes that, so the user has to choose a route
  // and BtnPrintClick can tell when none was chosen.
  cbRota->setCurrentIndex(-1);

  SetTitulo(QStringLiteral("Clientes por Rota (Venda)"));
  TBanda& d = QuickRep.Detalhe();
  d.Nome = QStringLiteral("DetailBand1");
  // Everything 1 mm under the rule along the top, so that no heading touches it.
  const double recuo = 1;
  d.Altura = Unidades96(105) + recuo;
  // Places a bold heading 4 high with its field, 5 high, right below. For y = 9.5 the heading
  // starts at 10.5 and the field runs from 14.5 to 19.5, just clear of the next row's heading at
  // 20.
  auto bloco = [&d, recuo](const char* titulo, const char* campo, double x, double y, double w) {
    d.Texto(QString(), QRectF(x, y + recuo, w, 4), QString::fromUtf8(titulo), true);
    d.Campo(QString::fromLatin1(campo), QRectF(x, y + recuo + 4, w, 5));
  };
  bloco("Cliente", "cliente", 0, 0, 95);
  bloco("CPF/CNPJ", "cpfCnpj", 96, 0, 36);
  bloco("Fone", "tel", 133, 0, 28);
  bloco("Celular", "cel", 162, 0, 28);
  bloco("Cidade", "cidade", 0, 9.5, 60);
  bloco("Bairro", "bairro", 61, 9.5, 50);
  // A blank to be filled in by hand. Its 13.5 is the row's 9.5 plus the heading's 4, which puts it
  // level with the Cidade and Bairro values.
  d.Texto(QStringLiteral("qrlVisita"), QRectF(115, 13.5 + recuo, 75, 5), QStringLiteral("_____/_____/______  ____:____"));
  bloco("Endereço", "endereco", 0, 19, 110);
  bloco("Complemento", "complemento", 111, 19, 79);
  d.LinhaAcima = true;
  // An empty child band that keeps one customer's block apart from the next.
  d.Filho(Unidades96(10)).Nome = QStringLiteral("Espaco");
  FormCreate();
}

// Selects by the code inside the entry texts, not by position, because route ids need not be
// consecutive: route 7 may well be the third entry.
void TrptClienteRota::SetIdRota(int id) {
  QStringList itens;
  for (int i = 0; i < cbRota->count(); ++i) itens << cbRota->itemText(i);
  cbRota->setCurrentIndex(IndiceDoCodigo(itens, QString::number(id), -1, false));
}

// A text without a numeric code gives 0, which is what toInt returns when it cannot convert.
int TrptClienteRota::IdRota() const { return CodigoEntreColchetes(cbRota->currentText()).toInt(); }

void TrptClienteRota::BtnPrintClick() {
  // Without a route there is no code to query, so the user is told, the focus goes to the list and
  // nothing is printed.
  if (cbRota->currentIndex() < 0) {
    Mensagem(QStringLiteral("Selecione uma rota"), windowTitle(), MB::OK | MB::ICONINFORMATION);
    cbRota->setFocus();
    return;
  }
  SetFiltro(QStringLiteral("Rota: ") + cbRota->currentText());
  const QString rota = CodigoEntreColchetes(cbRota->currentText());
  ImprimirRelatorio([this, rota] { return fRelatorios.ClientesRota(rota); });
}
