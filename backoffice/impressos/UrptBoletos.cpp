/*
 * Issues bank slips for a set of accounts and, on request, the remittance file that goes with
 * them. BtnPrintClick does the whole job: it reads the bank row, checks every payer, fills the
 * slip component, records the issuing bank, prints, and then writes the remittance under a running
 * number. The derived dialogs only choose the accounts, the matching update, the layout and the
 * extra texts through virtual methods. The update is committed before printing and the remittance
 * number after the file, so a late failure undoes only the second part. Failures inside the job
 * are thrown as exceptions and shown by its single handler.
 */
#include "backoffice/impressos/UrptBoletos.h"

#include "backoffice/impressos/UImpressaoBobina.h"
#include "boleto/VOZaBoleto.h"
#include "core/Dialogos.h"
#include "core/UFuncoesBanco.h"
#include "core/UGetSerial.h"
#include "core/UString.h"
#include "reports/forms/base/UControlesRelatorio.h"
#include "voza/base/Exception.h"
#include "voza/base/VOZaValidador.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtGui/QGuiApplication>
#include <QtGui/QKeyEvent>
#include <QtSql/QSqlError>
#include <QtSql/QSqlQuery>
#include <QtSql/QSqlRecord>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFileDialog>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

namespace {

// Values are bound in list order, so they must follow the order of the "?" marks. The query comes
// back already run but before its first row: the caller has to call next(). A failed prepare or
// exec becomes an Exception with the driver's text.
QSqlQuery ExecutarBoleto(QSqlDatabase c, const QString& sql, const QVariantList& valores) {
  QSqlQuery q(c);
  if (!q.prepare(sql)) throw Exception(q.lastError().text());
  for (const QVariant& v : valores) q.addBindValue(v);
  if (!q.exec()) throw Exception(q.lastError().text());
  return q;
}

// "1234-5": the number before the "-" and the digit after it; no "-": all in the digit.
std::pair<QString, QString> NumeroEDigito(const QString& texto) {
  // Only the first "-" splits the text: "12-3-4" gives "12" and "3-4".
  const qsizetype i = texto.indexOf(QLatin1Char('-'));
  if (i < 0) return {QString(), texto};
  return {texto.left(i), texto.mid(i + 1)};
}

// Fills the width from the left but does not cut, so a number wider than its column pushes the
// rest of the line to the right.
QString DecimalBoleto(const QVariant& v, int largura) {
  return Currency::FromDoubleHalfEven(v.toDouble()).ToString(2).rightJustified(largura, QLatin1Char(' '));
}

// The %1 takes the payer's name column, which must be called razaoSocial, because BtnPrintClick
// reads it by that name, and must end in a comma. The text ends in a space so that a dialog can
// append its own JOIN or WHERE. The LEFT JOINs keep accounts that have no person or city.
const char* const kSelectContasBoleto =
    "SELECT c.idConta, c.parcela, c.qtdeParcelas, c.dtLancamento, c.dtVencimento, %1 c.historico, p.cpfCnpj, "
    "ci.uf, ci.cidade, p.bairro, p.logradouro, p.numero, p.cep, c.valor, c.valDesconto, "
    "(c.valMulta+c.valJuros) AS valAcrecimo, c.valBaixa, c.dtBaixa "
    "FROM contas AS c LEFT JOIN pessoas AS p ON (p.idPessoa= c.idPessoa) "
    "LEFT JOIN cidades AS ci ON (ci.codCidade = p.codCidade) ";

// The ids of a comma-separated list as integers; raises for anything else.
QVariantList IdsBoleto(const QString& ids) {
  QVariantList r;
  // Empty parts are skipped, so "12,,15," gives 12 and 15, while a part of blanks only is refused
  // as not a number.
  for (const QString& id : ids.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
    bool ok = false;
    const qlonglong n = id.trimmed().toLongLong(&ok);
    if (!ok) throw Exception(QStringLiteral("Código de conta inválido: \"%1\".").arg(id.trimmed()));
    r << n;
  }
  // An empty list would produce "IN ()", which MySQL rejects as a syntax error.
  if (r.isEmpty()) throw Exception(QStringLiteral("Nenhuma conta informada."));
  return r;
}
// One mark for each value of an IN list: 3 gives "?, ?, ?". The count must equal the number of ids
// bound.
QString Marcas(qsizetype n) {
  QStringList m;
  for (qsizetype i = 0; i < n; ++i) m << QStringLiteral("?");
  return m.join(QStringLiteral(", "));
}

}  // namespace

// Returns a reference to one function shared by all these dialogs, so assigning to it changes the
// prompt for every one of them.
std::function<QString(QWidget*)>& TrptBoletos::EscolherPasta() {
  static std::function<QString(QWidget*)> f = [](QWidget* pai) {
    return QFileDialog::getExistingDirectory(pai, QStringLiteral("Selecionar pasta para arquivos do Banco."));
  };
  return f;
}

TrptBoletos::TrptBoletos(QWidget* pai, QSqlDatabase conexao, const QString& caption, bool comModelo)
    : QDialog(pai), fConexao(conexao) {
  setWindowTitle(caption);
  auto* g = new QGridLayout(this);
  g->addWidget(new QLabel(QStringLiteral("Banco")), 0, 0, 1, 2);
  cbBanco = new QComboBox;
  cbBanco->setObjectName(QStringLiteral("cbBanco"));
  g->addWidget(cbBanco, 1, 0, 1, 2);
  cbGerarRemessa = new QCheckBox(QStringLiteral("Gerar Arquivo de Remessa"));
  cbGerarRemessa->setObjectName(QStringLiteral("cbGerarRemessa"));
  g->addWidget(cbGerarRemessa, 2, 0, 1, 2);
  g->addWidget(new QLabel(QStringLiteral("Local de Arquivos do Banco")), 3, 0, 1, 2);
  edtCaminhoBanco = new QLineEdit;
  edtCaminhoBanco->setObjectName(QStringLiteral("edtCaminhoBanco"));
  edtCaminhoBanco->setReadOnly(true);
  g->addWidget(edtCaminhoBanco, 4, 0);
  Button1 = new QPushButton(QStringLiteral("..."));
  Button1->setObjectName(QStringLiteral("Button1"));
  g->addWidget(Button1, 4, 1);
  // The buttons take row 5, or row 6 when the model group is present.
  int linha = 5;
  if (comModelo) {
    // Created only with comModelo; otherwise rgModelo stays null, and a Layout() that reads it
    // would crash. The order of the entries is what TrptUnicoBoleto::Layout() relies on.
    rgModelo = new TRadioGrupo(QStringLiteral("Modelo"),
                               {QStringLiteral("Recibo de entrega"), QStringLiteral("Carne de boletos"),
                                QStringLiteral("Descriminada")},
                               0, this);
    rgModelo->setObjectName(QStringLiteral("rgModelo"));
    g->addWidget(rgModelo, linha++, 0, 1, 2);
  }
  auto* botoes = new QHBoxLayout;
  BtnPrint = new QPushButton(QStringLiteral("Imprimir"));
  BtnPrint->setObjectName(QStringLiteral("BtnPrint"));
  BtnCancel = new QPushButton(QStringLiteral("Cancelar"));
  BtnCancel->setObjectName(QStringLiteral("BtnCancel"));
  for (QPushButton* b : {BtnPrint, BtnCancel}) b->setAutoDefault(false);
  botoes->addStretch();
  botoes->addWidget(BtnPrint);
  botoes->addWidget(BtnCancel);
  g->addLayout(botoes, linha, 0, 1, 2);
  connect(Button1, &QPushButton::clicked, this, [this] {
    const QString pasta = EscolherPasta()(this);
    // A cancelled prompt returns an empty text and leaves the previous folder in place.
    if (!pasta.isEmpty()) edtCaminhoBanco->setText(QDir::toNativeSeparators(pasta) + QDir::separator());
  });
  connect(BtnPrint, &QPushButton::clicked, this, [this] { BtnPrintClick(); });
  connect(BtnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

// Runs on every show event, so reopening the dialog drops the chosen bank and puts the options
// back to their stored values.
void TrptBoletos::showEvent(QShowEvent* e) {
  FormShow();
  QDialog::showEvent(e);
}

void TrptBoletos::keyPressEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_Escape) {
    BtnCancel->click();
    return;
  }
  QDialog::keyPressEvent(e);
}

void TrptBoletos::FormShow() {
  cbBanco->clear();
  // Each entry carries the idCaixa in its text; BtnPrintClick gets it back with
  // CodigoEntreColchetes.
  cbBanco->addItems(ListaCodigoDescricao(fConexao, QStringLiteral("SELECT idCaixa, descricao FROM caixas WHERE tipo = \"B\""),
                                         QStringLiteral("idCaixa"), QStringLiteral("descricao"), QString(), false));
  // No bank is preselected, so the operator has to pick one before BtnPrintClick goes on.
  cbBanco->setCurrentIndex(-1);
  cbGerarRemessa->setChecked(GetConfig(QStringLiteral("infoGeral"), QStringLiteral("GerarRemessa"), false, fConexao).toBool());
  edtCaminhoBanco->setText(GetConfig(QStringLiteral("InfoGeral"), QStringLiteral("CaminhoBoletoBanco"), QString(), fConexao).toString());
}

void TrptBoletos::BtnPrintClick() {
  if (cbBanco->currentIndex() < 0) {
    Mensagem(QStringLiteral("O boleto não pode ser gerado pois nenhum banco foi informado."), windowTitle(),
             MB::OK | MB::ICONINFORMATION);
    return;
  }
  // Holds the hourglass until the method returns. Each message below swaps the top cursor for an
  // arrow with one restore and one set, so the destructor still finds exactly one cursor to
  // remove.
  const TCursorEspera cursor;
  try {
    const qlonglong idCaixa = CodigoEntreColchetes(cbBanco->currentText()).toLongLong();
    QSqlQuery cx = ExecutarBoleto(fConexao, QStringLiteral("SELECT * FROM caixas WHERE idCaixa = ?"), {idCaixa});
    if (!cx.next()) throw Exception(QStringLiteral("Banco não encontrado."));
    // Reads columns of the bank row through cx by reference, down to the remittance step, so cx
    // must stay on this row and must not be reused for another query.
    auto campo = [&cx](const char* c) { return cx.value(QLatin1String(c)).toString(); };

    // The accounts first: a payer with an invalid document stops everything.
    QVariantList valores;
    // SQLContas fills valores while the arguments are being evaluated. This works because
    // ExecutarBoleto takes the list by reference and reads it only once it runs; a parameter by
    // value could be copied while still empty.
    QSqlQuery q = ExecutarBoleto(fConexao, SQLContas(valores), valores);
    std::vector<QSqlRecord> contas;
    while (q.next()) {
      const QString doc = q.value(QStringLiteral("cpfCnpj")).toString();
      // The validators return an empty text for a valid document, so this stops only when the
      // number is neither a valid CNPJ nor a valid CPF.
      if (!ValidarCNPJ(doc).isEmpty() && !ValidarCPF(doc).isEmpty()) {
        QGuiApplication::restoreOverrideCursor();
        QGuiApplication::setOverrideCursor(Qt::ArrowCursor);
        Mensagem(QStringLiteral("O boleto não pode ser gerado pois CPF/CNPJ do Sacado é inválido."), windowTitle(),
                 MB::OK | MB::ICONINFORMATION);
        return;
      }
      // The rows are copied out so that all payers are checked before the first slip is created.
      contas.push_back(q.record());
    }

    QString pasta;
    if (cbGerarRemessa->isChecked() && !edtCaminhoBanco->text().trimmed().isEmpty()) {
      QString base = edtCaminhoBanco->text().trimmed();
      // A folder that no longer exists is replaced by the application's own. With base "/dados"
      // and bank code 237 the files go to "/dados/Remessa/237/".
      if (!QDir(base).exists()) base = QCoreApplication::applicationDirPath();
      pasta = QDir(base).filePath(QStringLiteral("Remessa/") + campo("codBanco")) + QLatin1Char('/');
      if (!QDir().mkpath(pasta)) throw Exception(QStringLiteral("Não foi possível criar a pasta ") + pasta);
    } else if (cbGerarRemessa->isChecked()) {
      // Without a folder the option is switched off and the slips are still printed. The
      // remittance step below is skipped, and the option is stored as off.
      cbGerarRemessa->setChecked(false);
    }

    TVOZaBoleto boleto;
    // The printer is owned here and the component gets just a raw pointer, so impressora must stay
    // alive for as long as boleto prints.
    std::unique_ptr<TVOZaBoletoFCClass> impressora = CriarImpressoraBoleto(&boleto);
    boleto.SetVOZaBoletoFC(impressora.get());
    impressora->LayOut = TVOZaBolLayOut(Layout());
    impressora->SetDirLogo(QCoreApplication::applicationDirPath() + QStringLiteral("/Imagens"));
    impressora->Filtro = fiNenhum;
    boleto.DirArqRemessa = pasta;
    // Worked out from the bank code together with the layout column. It decides the beneficiary
    // code, the place-of-payment text and the remittance layout further down.
    const auto tipo = TVOZaTipoCobranca(TipoCobrancaDoBanco(campo("codBanco"), cx.value(QStringLiteral("layout")).toInt()));
    boleto.Banco().SetTipoCobranca(tipo);
    TVOZaCedente& c = boleto.Cedente();
    // For Bradesco the printed slip uses the account number here; the codigoCedente column is put
    // back just before the remittance is generated.
    c.CodigoCedente = tipo == TVOZaTipoCobranca::cobBradesco ? campo("conta") : campo("codigoCedente");
    c.Convenio = campo("convenio");
    const auto [agencia, digitoAgencia] = NumeroEDigito(campo("agencia"));
    c.SetAgencia(agencia);
    c.AgenciaDigito = digitoAgencia;
    const auto [conta, digitoConta] = NumeroEDigito(campo("conta"));
    c.SetConta(conta);
    c.ContaDigito = digitoConta;
    c.Nome = campo("razaoSocial");
    c.SetCNPJCPF(campo("cnpj"));
    c.UF = campo("uf");
    c.Cidade = campo("cidade");
    c.Bairro = campo("bairro");
    c.Logradouro = campo("logradouro");
    c.NumeroRes = campo("numero");
    c.Modalidade = campo("modalidade");
    c.TipoCarteira = tctRegistrada;

    // The fine and the interest are read once and applied alike to every slip of this run.
    const Currency multa = Currency::FromString(
        GetConfig(QStringLiteral("contas"), QStringLiteral("multa"), QStringLiteral("0,00"), fConexao).toString());
    const Currency juros = Currency::FromString(
        GetConfig(QStringLiteral("contas"), QStringLiteral("juros"), QStringLiteral("0,00"), fConexao).toString());
    boleto.ListadeBoletos().Clear();
    // Each slip's detail lines: one statement prepared here, run for each account.
    QSqlQuery detalhe(fConexao);
    // For a dialog without detail lines the statement is neither prepared nor run.
    if (ComDetalhamento() &&
        !detalhe.prepare(QStringLiteral("SELECT idConta, idItem, nome, qtde, valUn, vTotal FROM descriminacao WHERE idConta = ?")))
      throw Exception(detalhe.lastError().text());
    for (const QSqlRecord& r : contas) {
      auto v = [&r](const char* n) { return r.value(QLatin1String(n)); };
      TVOZaTitulo& t = *boleto.CriarTituloNaLista();
      t.EspecieDoc = QStringLiteral("DM");
      t.Aceite = campo("aceite") == QLatin1String("S") ? atSim : atNao;
      t.DataProcessamento = boleto.Agora();
      t.LocalPagamento = tipo == TVOZaTipoCobranca::cobBancoDoBrasil ? QStringLiteral("PAGÁVEL EM QUALQUER BANCO ATÉ O VENCIMENTO")
                         : tipo == TVOZaTipoCobranca::cobCaixaEconomica
                             ? QStringLiteral("PREFERENCIALMENTE NAS CASAS LOTÉRICAS ATÉ O VALOR LIMITE")
                             : QStringLiteral("Pagavel preferencialmente nas agências ") + boleto.Banco().Nome();
      t.SetTotalParcelas(v("qtdeParcelas").toInt());
      t.SetParcela(v("parcela").toInt());
      t.SetVencimento(v("dtVencimento").toDate().startOfDay());
      t.DataDocumento = v("dtLancamento").toDate().startOfDay();
      // The account id serves as both the document number and the "nosso número", which ties a
      // printed slip back to its row in contas.
      t.NumeroDocumento = v("idConta").toString();
      t.SetNossoNumero(v("idConta").toString());
      t.SetCarteira(campo("carteira"));
      t.CodigoMoraJuros = cjValorDia;
      t.CodigoMulta = cmValorFixo;
      t.PercentualMulta = multa.ToDouble();
      t.ValorMoraJuros = juros;
      const QString historico = v("historico").toString();
      // The label has 12 characters and the cut also drops the space after it: "COMPETENCIA: Maio"
      // gives "Maio". The comparison ignores case, but the text keeps its own.
      if (historico.toUpper().contains(QStringLiteral("COMPETENCIA:"))) t.Competencia = historico.mid(13);
      t.Mensagem << historico << campo("obsDoBoleto");
      if (!MensagemExtra().isEmpty()) t.Mensagem << MensagemExtra();
      t.Sacado.NomeSacado = v("razaoSocial").toString();
      const QString doc = v("cpfCnpj").toString();
      // The check above let through only valid documents, so one that is not a CNPJ must be a CPF
      // here.
      t.Sacado.Pessoa = ValidarCNPJ(doc).isEmpty() ? pJuridica : pFisica;
      t.Sacado.CNPJCPF = doc;
      t.Sacado.UF = v("uf").toString();
      t.Sacado.Cidade = v("cidade").toString();
      t.Sacado.Bairro = v("bairro").toString();
      t.Sacado.Logradouro = v("logradouro").toString();
      t.Sacado.Numero = v("numero").toString();
      t.Sacado.CEP = v("cep").toString();
      t.SetValorDocumento(Currency::FromDoubleHalfEven(v("valor").toDouble()));
      if (ComDetalhamento()) {
        // The widths of these headings (4, 52, 8, 7 and 9, with three spaces between) are repeated
        // in the row format below; change both together.
        t.Detalhamento << QStringLiteral(
                              "ITEM   DESCRICAO                                              QTDE.      VAL. UN    SUBTOTAL")
                       << QStringLiteral(
                              "====   ====================================================   ========   =======   =========");
        // Only the bound id changes from one account to the next; the statement stays prepared.
        detalhe.bindValue(0, v("idConta"));
        if (!detalhe.exec()) throw Exception(detalhe.lastError().text());
        // Columns are read by position, so the order in the SELECT matters. Item 7 prints as
        // "0007", and a name longer than 52 characters is cut to keep the numbers aligned.
        while (detalhe.next())
          t.Detalhamento << detalhe.value(1).toString().rightJustified(4, QLatin1Char('0')) + QStringLiteral("   ") +
                                detalhe.value(2).toString().leftJustified(52, QLatin1Char(' '), true) + QStringLiteral("   ") +
                                DecimalBoleto(detalhe.value(3), 8) + QStringLiteral("   ") +
                                DecimalBoleto(detalhe.value(4), 7) + QStringLiteral("   ") + DecimalBoleto(detalhe.value(5), 9);
        // Lets go of the result set but keeps the statement ready for the next account.
        detalhe.finish();
      }
    }

    // The bank id comes first because SET idBancoBoleto = ? is the first mark in both updates.
    // SQLAtualizar must append to this list, whereas SQLContas replaces its own.
    QVariantList atualizar{idCaixa};
    ExecutarBoleto(fConexao, SQLAtualizar(atualizar), atualizar);
    // Saves the issuing bank before printing. If printing or the remittance fails, the ROLLBACK in
    // the handler no longer undoes it.
    ExecutarSQL(fConexao, QStringLiteral("COMMIT"), false);
    boleto.Imprimir();
    using C = TVOZaTipoCobranca;
    // Bank types not listed here keep the layout the component already has.
    switch (tipo) {
      case C::cobCaixaEconomica: boleto.LayoutRemessa = c240; break;
      case C::cobBancoDoBrasil: case C::cobSantander: case C::cobBradesco: case C::cobItau: case C::cobBancoMercantil:
      case C::cobSicred: case C::cobBancoob: case C::cobBanrisul: case C::cobBanestes: case C::cobHSBC:
      case C::cobBancoDoNordeste: case C::cobBRB: case C::cobBicBanco: case C::cobBradescoSICOOB: case C::cobBancoSafra:
      case C::cobSafraBradesco: case C::cobBancoCECRED: boleto.LayoutRemessa = c400; break;
      default: break;
    }
    // Asked again because the folder step above may have cleared the option.
    if (cbGerarRemessa->isChecked()) {
      // The number is taken under the row's lock until the commit below.
      ExecutarBoleto(fConexao, QStringLiteral("INSERT IGNORE INTO configuracoes (grupo, chave, valor) VALUES (?, ?, ?)"),
                     {QStringLiteral("INFOGERAL"), QStringLiteral("NUMEROREMESSA"), QStringLiteral("0")});
      // The insert before it makes sure that there is a row to lock, even on the first run.
      QSqlQuery n = ExecutarBoleto(
          fConexao, QStringLiteral("SELECT valor FROM configuracoes WHERE grupo = ? AND chave = ? FOR UPDATE"),
          {QStringLiteral("INFOGERAL"), QStringLiteral("NUMEROREMESSA")});
      // Text that is not a number counts as 0. A stored 7 names this file's number, and 8 is
      // stored for the next one.
      const int numero = n.next() ? n.value(0).toString().trimmed().toInt() : 0;
      // The remittance needs the registered code, even where the slip was printed with the account
      // number.
      c.CodigoCedente = campo("codigoCedente");
      // Generated before the number is raised: an exception here rolls back and leaves the stored
      // number as it was.
      ArqRemessa = boleto.GerarRemessa(numero);
      // Stores the path as shown, even when the application's folder was used in its place.
      SetConfig(QStringLiteral("InfoGeral"), QStringLiteral("CaminhoBoletoBanco"), edtCaminhoBanco->text(), false, fConexao);
      SetConfig(QStringLiteral("InfoGeral"), QStringLiteral("NumeroRemessa"), numero + 1, false, fConexao);
    }
    SetConfig(QStringLiteral("infoGeral"), QStringLiteral("GerarRemessa"), cbGerarRemessa->isChecked(), false, fConexao);
    // Makes the new number visible to other stations and releases the row lock.
    ExecutarSQL(fConexao, QStringLiteral("COMMIT"), false);
  } catch (const std::exception& e) {
    // Comes before the message, so the row lock is not held while the operator reads it.
    ExecutarSQL(fConexao, QStringLiteral("ROLLBACK"), false);
    QGuiApplication::restoreOverrideCursor();
    QGuiApplication::setOverrideCursor(Qt::ArrowCursor);
    Mensagem(MensagemDe(e), windowTitle(), MB::OK | MB::ICONERROR);
  }
}

TrptUnicoBoleto::TrptUnicoBoleto(QWidget* pai, QSqlDatabase conexao)
    : TrptBoletos(pai, conexao, QStringLiteral("Único de Boleto"), true) {
  setObjectName(QStringLiteral("TrptUnicoBoleto"));
}

// IDs must be set by the caller before printing. An id given twice still yields one slip, since IN
// returns each matching account once.
QString TrptUnicoBoleto::SQLContas(QVariantList& valores) const {
  valores = IdsBoleto(IDs);
  return QString::fromLatin1(kSelectContasBoleto).arg(QStringLiteral("p.razaoSocial,")) +
         QStringLiteral("WHERE c.idConta IN (") + Marcas(valores.size()) + QStringLiteral(") ORDER BY c.idConta, p.razaoSocial");
}

QString TrptUnicoBoleto::SQLAtualizar(QVariantList& valores) const {
  const QVariantList ids = IdsBoleto(IDs);
  // Appended after the bank id: with bank 3 and IDs "12,15" the bound values are 3, 12, 15 for
  // "SET idBancoBoleto = ? WHERE idConta IN (?, ?)".
  valores += ids;
  return QStringLiteral("UPDATE contas SET idBancoBoleto = ? WHERE idConta IN (") + Marcas(ids.size()) + QLatin1Char(')');
}

int TrptUnicoBoleto::Layout() const {
  // Follows the order of the rgModelo entries; the default serves entry 0 and also the case of no
  // selection.
  switch (rgModelo->ItemIndex()) {
    case 1: return lCarne;
    case 2: return lFaturaDetal;
    default: return lPadraoEntrega;
  }
}

// Passes false for the model choice, so rgModelo is null here and Layout() returns a fixed value.
TrptCarneBoleto::TrptCarneBoleto(QWidget* pai, QSqlDatabase conexao)
    : TrptBoletos(pai, conexao, QStringLiteral("Carnê de Boleto"), false) {
  setObjectName(QStringLiteral("TrptCarneBoleto"));
}

// The payer is printed with the person's id in front, as in "87-" followed by the name; the alias
// keeps the column name that BtnPrintClick reads. The inner JOIN drops accounts whose origin has
// no row in movimentacao.
QString TrptCarneBoleto::SQLContas(QVariantList& valores) const {
  valores = {TipoOrigem, IdVenda()};
  return QString::fromLatin1(kSelectContasBoleto).arg(QStringLiteral("CONCAT(p.idPessoa, \"-\", p.razaoSocial) razaoSocial,")) +
         QStringLiteral("JOIN movimentacao AS m ON (m.idMovimentacao = c.idOrigem) "
                        "WHERE c.tpOrigem = ? AND c.`status` <> \"C\" AND m.idVenda = ? ORDER BY c.idConta");
}

// Repeats the filter of SQLContas with a subquery in place of the JOIN. The two must change
// together, or the bank would be recorded on accounts that got no slip. TipoOrigem and the sale id
// follow the bank id already in the list.
QString TrptCarneBoleto::SQLAtualizar(QVariantList& valores) const {
  valores << TipoOrigem << IdVenda();
  return QStringLiteral("UPDATE contas SET idBancoBoleto = ? WHERE tpOrigem = ? AND `status` <> \"C\" "
                        "AND idOrigem IN (SELECT idMovimentacao FROM movimentacao WHERE idVenda = ?)");
}

int TrptCarneBoleto::Layout() const { return lCarne; }

// Called while the statements are being built, inside the try of BtnPrintClick, so an empty or
// non-numeric sale code ends up in its error message before any account is read.
qlonglong TrptCarneBoleto::IdVenda() const {
  bool ok = false;
  const qlonglong id = IdOrigem.trimmed().toLongLong(&ok);
  if (!ok) throw Exception(QStringLiteral("Código de venda inválido: \"%1\".").arg(IdOrigem.trimmed()));
  return id;
}

// Uses the text as given, not the parsed number: "381" adds " Venda: 381" to each slip.
QString TrptCarneBoleto::MensagemExtra() const {
  return IdOrigem.isEmpty() ? QString() : QStringLiteral(" Venda: ") + IdOrigem;
}
