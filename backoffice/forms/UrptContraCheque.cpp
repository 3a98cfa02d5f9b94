/*
 * Prints salary receipts as one report group per idPessoa: the group header holds the company
 * block, the employee and the column titles, the detail band the pay lines, and the group footer
 * the totals and the signature. The constructor creates the company and month elements empty but
 * named, and QuickRepBeforePrint fills them by those names when a run starts. The month list is
 * loaded on first show or, failing that, on print. BtnPrintClick turns the chosen month into a
 * date and passes it with idPessoa to the query.
 */
#include "backoffice/forms/UrptContraCheque.h"

#include "backoffice/forms/URelatoriosFinanceirosComum.h"
#include "core/UConstantes.h"
#include "core/UPastaPrograma.h"
#include "core/uDTL.h"
#include "reports/URelatorioBase.h"
#include "shell/forms/UFormBase.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtGui/QImageReader>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

namespace rfc = RelatoriosFinanceirosForms;

TrptContraCheque::TrptContraCheque(QSqlDatabase conexao, QWidget* parent)
    : TrptFiltrado(parent), fConexao(conexao), fRelatorios(conexao) {
  setWindowTitle(QStringLiteral("Contra Cheque"));
  EmbrulharErros = false;
  rfc::AdicionarLinha(*this, QStringLiteral("Funcionário"),
                      rfc::LinhaPesquisa(QStringLiteral("edtPessoas"), QStringLiteral("Todos"), QStringLiteral("BitBtn1"),
                                         edtPessoas, BitBtn1));
  cbReferente = new QComboBox;
  cbReferente->setObjectName(QStringLiteral("cbReferente"));
  AdicionarFiltro(QStringLiteral("Referente ao Mês"), cbReferente);
  connect(BitBtn1, &QPushButton::clicked, this, [this] { FormBase::Protegido([this] { BitBtn1Click(); }); });

  // The receipt carries its own header: no company page header, no title band.
  QuickRep.Titulo = QStringLiteral("Contra Cheque");
  QuickRep.CabecalhoPagina().Habilitada = false;
  QuickRep.BandaTitulo().Habilitada = false;
  // Filling the header at the start of a run, not here, makes it follow the company data and the
  // month that are current when printing.
  QuickRep.AntesDeIniciar = [this](TRelatorio&) { QuickRepBeforePrint(); };

  // The header's content ends at 25 + 8 = 33 and the footer's last total at 10 + 4.5 = 14.5, which
  // has to fit the 34 and 16 given here.
  TBanda& cab = QuickRep.AdicionarGrupo(QStringLiteral("idPessoa"), 34, 16);
  cab.Nome = QStringLiteral("QRGroup1");
  cab.LinhaAcima = true;
  cab.Adicionar(TTipoElemento::teImagem, QRectF(0, 2, 40, 22)).Nome = QStringLiteral("qriLogo");
  struct Par {
    const char* rotulo;
    const char* nome;
    double y;
  };
  // The names are looked up again in QuickRepBeforePrint, which skips a name it cannot find, so a
  // renamed element would stay blank without an error. The captions contain accents and are read
  // as UTF-8; the names are plain ASCII.
  for (const Par& p : {Par{"Empresa:", "qrlEmpresa", 2}, Par{"Endereço:", "qrlEndereco", 7}, Par{"CNPJ:", "qrlCnpj", 12},
                       Par{"Inscrição:", "qrlIE", 17}}) {
    rfc::Rotulo(cab, QString::fromUtf8(p.rotulo), 42, p.y, 20, 5);
    cab.Texto(QString::fromLatin1(p.nome), QRectF(62, p.y, 128, 5), QString());
  }
  rfc::Rotulo(cab, QStringLiteral("Mês Referência: "), 110, 17, 32, 5);
  cab.Texto(QStringLiteral("qrlMesReferencia"), QRectF(142, 17, 48, 5), QString());
  TElemento& titulo =
      cab.Texto(QString(), QRectF(0, 25, 190, 8), QStringLiteral("Recibo de Pagamento de Salário"), true);
  titulo.Fonte.setPointSize(14);
  titulo.Alinhamento = Qt::AlignHCenter | Qt::AlignVCenter;
  TBanda& func = cab.Filho(10);
  func.LinhaAcima = true;
  // The four arrays are read with the same index, so a new column needs an entry in each and a
  // higher loop limit. For i = 1 the employee's name covers 30 to 128, and the next column starts
  // at 130.
  const double xs[] = {0, 30, 130, 155};
  const char* rotulos[] = {"Código", "Funcionário", "Admissão", "Função"};
  const char* campos[] = {"Codigo", "razaoSocial", "dtAdmissao", "profissao"};
  const double ws[] = {28, 98, 23, 35};
  for (int i = 0; i < 4; ++i) {
    rfc::Rotulo(func, QString::fromUtf8(rotulos[i]), xs[i], 0.5, ws[i]);
    func.Campo(QString::fromLatin1(campos[i]), QRectF(xs[i], 5, ws[i], 4.5));
  }
  TBanda& titulos = cab.Filho(5);
  titulos.LinhaAcima = true;
  titulos.LinhaAbaixo = true;
  TBanda& det = QuickRep.Detalhe();
  det.Altura = 4.5;
  URelatorioBase::AdicionarColunas(titulos, det,
                                   {{QString(), QStringLiteral("Código"), QStringLiteral("item"), 0, 18},
                                    {QString(), QStringLiteral("Descrição"), QStringLiteral("descricao"), 20, 110},
                                    {QString(), QStringLiteral("Valor"), QStringLiteral("valor"), 132, 28,
                                     rfc::kMascaraReal},
                                    {QString(), QStringLiteral("Tipo"), QStringLiteral("nomeTipo"), 164, 26}});
  // The footer of the first and only group, so the sums below are totals per employee.
  TBanda& tot = QuickRep.RodapeGrupo(0);
  tot.LinhaAcima = true;
  const char* rotTotais[] = {"Total Vencimentos:", "Total Descontos:", "Valor Líquido"};
  const char* camposTotais[] = {"Vencimento", "Desconto", "Liquido"};
  const char* nomesTotais[] = {"qrlTotalVencimentos", "qrlDescontos", "qrlValorLiquido"};
  // Rows start at 1, 5.5 and 10. The summed fields are not among the detail columns, yet the data
  // must supply them on the pay lines. The net value is the sum of its own field, not the
  // difference of the two totals above it.
  for (int i = 0; i < 3; ++i) {
    rfc::Rotulo(tot, QString::fromUtf8(rotTotais[i]), 100, 1 + 4.5 * i, 40).Alinhamento =
        Qt::AlignRight | Qt::AlignVCenter;
    TElemento& e = tot.Soma(QString::fromLatin1(camposTotais[i]), QRectF(142, 1 + 4.5 * i, 30, 4.5), rfc::kMascaraReal);
    e.Nome = QString::fromLatin1(nomesTotais[i]);
    e.Alinhamento = Qt::AlignRight | Qt::AlignVCenter;
  }
  tot.Texto(QString(), QRectF(0, 1, 95, 4.5), QStringLiteral("Para Reclamações dos dados acima Procure "));
  tot.Texto(QString(), QRectF(0, 5.5, 95, 4.5), QStringLiteral("o departamento pessoal"));
  // The signature block hangs under the totals as a child band and so belongs to each employee's
  // receipt. The line for the signature lies at 17, with its caption just below at 17.5.
  TBanda& ass = tot.Filho(24);
  ass.LinhaAbaixo = true;
  ass.Texto(QString(), QRectF(0, 2, 190, 4.5),
            QStringLiteral("DECLARO DE TER RECEBIDO A IMPORTÂNCIA LÍQUIDA DESCRIMINADA NESTE RECEBIDO"));
  ass.Texto(QString(), QRectF(0, 12, 60, 4.5), QStringLiteral("_____ /_____ /_______"));
  ass.Adicionar(TTipoElemento::teLinha, QRectF(80, 17, 110, 0));
  ass.Texto(QString(), QRectF(0, 17, 60, 4.5), QStringLiteral("DATA RECEBIMENTO"));
  ass.Texto(QString(), QRectF(80, 17.5, 110, 4.5), QStringLiteral("ASSINATURA DO FUNCIONÁRIO")).Alinhamento =
      Qt::AlignHCenter | Qt::AlignVCenter;
  FormCreate();
}

// Loads the months only while the list is empty, so showing the form again keeps the month the
// user picked.
void TrptContraCheque::showEvent(QShowEvent* e) {
  TrptFiltrado::showEvent(e);
  if (cbReferente->count() == 0) FormShow();
}

// Clearing first keeps a repeated call from doubling the entries, but it also discards the current
// choice: the third entry is selected again.
void TrptContraCheque::FormShow() {
  cbReferente->clear();
  cbReferente->addItems(fRelatorios.MesesReferencia());
  cbReferente->setCurrentIndex(2);
}

// Without a choice the earlier employee stays. The query goes by idPessoa; the name in the box is
// for display.
void TrptContraCheque::BitBtn1Click() {
  QVariantMap l;
  if (!rfc::Escolher(this, fConexao, QStringLiteral("Lista auxiliar de Funcionários"),
                     ConsultasFinanceiras::Funcionarios(), l))
    return;
  idPessoa = l.value(QStringLiteral("ID")).toLongLong();
  edtPessoas->setText(l.value(QStringLiteral("Nome")).toString());
}

void TrptContraCheque::QuickRepBeforePrint() {
  TElemento* logo = QuickRep.Elemento(QStringLiteral("qriLogo"));
  const QString arquivo = QDir(PastaDoPrograma()).filePath(QStringLiteral("Imagens/logo.bmp"));
  // The file is read anew on each run. If it is absent, a null image replaces whatever the element
  // held before.
  if (logo) logo->Imagem = QFileInfo::exists(arquivo) ? QImageReader(arquivo).read() : QImage();
  auto texto = [this](const char* nome, const QString& t) {
    if (TElemento* e = QuickRep.Elemento(QString::fromLatin1(nome))) e->Texto = t;
  };
  texto("qrlEmpresa", Empresa.RazaoSocial);
  texto("qrlCnpj", Empresa.CNPJ);
  texto("qrlIE", Empresa.IE);
  texto("qrlMesReferencia", cbReferente->currentText());
  // The street is cut to 25 characters and the district to 20 to keep the address on one line. The
  // number brings its own comma, so an empty one gives "street, district, CEP" without a gap.
  QString endereco = Empresa.Logradouro.left(25);
  if (!Empresa.Numero.isEmpty()) endereco += QStringLiteral(", ") + Empresa.Numero;
  endereco += QStringLiteral(", ") + Empresa.Bairro.left(20) + QStringLiteral(", ") + Empresa.CEP;
  texto("qrlEndereco", endereco);
}

// Printing can be asked for before the form was ever shown, in which case the month list is still
// empty and is loaded here.
void TrptContraCheque::BtnPrintClick() {
  if (cbReferente->count() == 0) FormShow();
  // The entries must read MM/yyyy: "05/2030" becomes "01/05/2030", the first day of that month.
  // Text of another shape yields an invalid QDate.
  const QDate mes = QDate::fromString(QStringLiteral("01/") + cbReferente->currentText(), QStringLiteral("dd/MM/yyyy"));
  const qint64 id = idPessoa;
  ImprimirRelatorio([this, id, mes] { return fRelatorios.ContraCheque(id, mes); });
}
