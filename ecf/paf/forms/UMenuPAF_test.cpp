// The fiscal menu's reading and file dialogs over the scripted printer.
#include "ecf/paf/forms/UMenuPAF.h"

#include "ecf/paf/PAFTeste.h"
#include "ecf/paf/forms/PAFFormsTeste.h"

#include <QtCore/QFile>
#include <QtWidgets/QApplication>
#include <QtWidgets/QDateEdit>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QTabWidget>

#include <gtest/gtest.h>

namespace {

// The printer that also logs the readings and writes the files it is asked for.
class TECFMenu : public pafteste::TECFRoteiro {
 public:
  QString Arquivo(const QString& nome) {
    const QString c = CaminhoRelatorios + nome;
    QDir().mkpath(CaminhoRelatorios);
    QFile f(c);
    if (f.open(QIODevice::WriteOnly)) f.write("LINHA\r\n");
    return c;
  }
  static QString D(const QDate& d) { return d.toString(Qt::ISODate); }
  QString LMFporData(const QDate& i, const QDate& f, TGeracaoMF g, TLeituraMF t) override {
    Log << QStringLiteral("LMFporData|%1|%2|%3|%4").arg(D(i), D(f)).arg(int(g)).arg(int(t));
    return g == Imprimir ? QString() : Arquivo(QStringLiteral("MF.txt"));
  }
  QString LMFporCRZ(int i, int f, TGeracaoMF g, TLeituraMF t) override {
    Log << QStringLiteral("LMFporCRZ|%1|%2|%3|%4").arg(i).arg(f).arg(int(g)).arg(int(t));
    return g == Imprimir ? QString() : Arquivo(QStringLiteral("MF.txt"));
  }
  QString DownloadMFD(const QDate& i, const QDate& f) override {
    Log << QStringLiteral("DownloadMFD|%1|%2").arg(D(i), D(f));
    return Arquivo(QStringLiteral("MFD.txt"));
  }
  QString DownloadMFD(int i, int f) override {
    Log << QStringLiteral("DownloadMFD|%1|%2").arg(i).arg(f);
    return Arquivo(QStringLiteral("MFD.txt"));
  }
  QString GerarAtoCotepePAF(const QDate& i, const QDate& f) override {
    Log << QStringLiteral("GerarAtoCotepePAF|%1|%2").arg(D(i), D(f));
    return Arquivo(QStringLiteral("COTEPE.txt"));
  }
  QString GerarAtoCotepePAF(int i, int f) override {
    Log << QStringLiteral("GerarAtoCotepePAF|%1|%2").arg(i).arg(f);
    return Arquivo(QStringLiteral("COTEPE.txt"));
  }
  QString GerarTDM(int i, int f) override {
    Log << QStringLiteral("GerarTDM|%1|%2").arg(i).arg(f);
    return Arquivo(QStringLiteral("TDM.txt"));
  }
};

class MenuPAF : public pafteste::PAFBanco {
 protected:
  void SetUp() override {
    // The station's EAD key comes from the PAF layer's test data.
    const QString dados = QDir(qEnvironmentVariable("TARV_TESTDATA")).absoluteFilePath(QStringLiteral("../../testdata"));
    qputenv("TARV_TESTDATA", QFile::encodeName(QDir::cleanPath(dados)));
    PAFBanco::SetUp();
    auto e = std::make_unique<TECFMenu>();
    menu = e.get();
    ECFAtual = std::move(e);
    ecf = menu;
  }
  // Shows the dialog (its dates proposed), lets ajustar set it up and
  // presses the main button; the dialog's result.
  template <class D>
  int Executar(D& d, const std::function<void(D&)>& ajustar) {
    d.show();
    ajustar(d);
    d.btnSalvarClick();
    return d.result();
  }
  static QString ultimoArquivo(const QString& s) { return s; }
  TECFMenu* menu = nullptr;
};

TEST(FaixaPAF, LimitesDoIntervalo) {
  pafteste::TECFRoteiro ecf;  // last Z 16/12/2026 (CRZ 14, COO 200), last document 17/12, COO 230
  const QDate z(2026, 12, 16);
  const QString rz = QStringLiteral("Data final maior que a data da última RZ.");
  const QString doc = QStringLiteral("Data final maior que a data do último documento.");
  const QString crz = QStringLiteral("CRZ final maior que o último CRZ.");
  const QString coo = QStringLiteral("COO final maior que o último COO.");
  struct Caso {
    TLimiteFaixa limite;
    QDate fim;
    int final;
    QString recusa;
  } casos[] = {
      {TLimiteFaixa::DataUltimaRZ, z, 0, {}},
      {TLimiteFaixa::DataUltimaRZ, z.addDays(1), 0, rz},
      {TLimiteFaixa::DataUltimoDocumento, z.addDays(1), 0, {}},
      {TLimiteFaixa::DataUltimoDocumento, z.addDays(2), 0, doc},
      {TLimiteFaixa::CRZUltimaRZ, z, 14, {}},
      {TLimiteFaixa::CRZUltimaRZ, z, 15, crz},
      {TLimiteFaixa::COOUltimaRZ, z, 200, {}},
      {TLimiteFaixa::COOUltimaRZ, z, 201, coo},
      {TLimiteFaixa::COOAtual, z, 230, {}},
      {TLimiteFaixa::COOAtual, z, 231, coo},
  };
  for (const Caso& c : casos)
    EXPECT_EQ(c.recusa, RecusaFaixa(c.limite, ecf, c.fim, c.final)) << int(c.limite) << " " << c.final;
}

TEST_F(MenuPAF, LeituraDaMemoriaFiscal) {
  // Proposed: the month of the last Z reduction up to its day.
  TfrmLMF d;
  d.show();
  EXPECT_EQ(QDate(2026, 12, 1), d.dtpInicio->date());
  EXPECT_EQ(QDate(2026, 12, 16), d.dtpFim->date());
  // No reading type: nothing asked of the printer, the dialog closes.
  d.btnSalvarClick();
  EXPECT_EQ(QStringList{QStringLiteral("Selecione um tipo de leitura")}, hook.texts());
  EXPECT_EQ(QDialog::Accepted, d.result());
  EXPECT_TRUE(menu->Log.isEmpty());

  hook.clear();
  TfrmLMF a;
  Executar<TfrmLMF>(a, [](TfrmLMF& f) {
    f.rbCompleta->setChecked(true);
    f.dtpFim->setDate(QDate(2026, 12, 17));
  });
  EXPECT_EQ(QStringList{QStringLiteral("Data final maior que a data da última RZ.")}, hook.texts());
  EXPECT_TRUE(menu->Log.isEmpty());

  TfrmLMF b;
  Executar<TfrmLMF>(b, [](TfrmLMF& f) { f.rbSimples->setChecked(true); });
  TfrmLMF c;
  Executar<TfrmLMF>(c, [](TfrmLMF& f) {
    f.rbCompleta->setChecked(true);
    f.pcFaixa->setCurrentIndex(1);
    f.edtInicial->setText(QStringLiteral("3"));
    f.edtFinal->setText(QStringLiteral("14"));
  });
  EXPECT_EQ((QStringList{QStringLiteral("LMFporData|2026-12-01|2026-12-16|0|0"), QStringLiteral("LMFporCRZ|3|14|0|1")}),
            menu->Log);
}

TEST_F(MenuPAF, ArquivosAssinadosEMostrados) {
  // The MF file, by CRZ: signed and offered.
  TfrmArqMF mf;
  Executar<TfrmArqMF>(mf, [](TfrmArqMF& f) {
    f.pcFaixa->setCurrentIndex(1);
    f.edtInicial->setText(QStringLiteral("1"));
    f.edtFinal->setText(QStringLiteral("x"));  // not a number: 0
  });
  EXPECT_EQ(QStringList{QStringLiteral("LMFporCRZ|1|0|1|1")}, menu->Log);
  QFile arq(Relatorios() + QStringLiteral("MF.txt"));
  ASSERT_TRUE(arq.open(QIODevice::ReadOnly));
  EXPECT_TRUE(arq.readAll().startsWith("LINHA\r\nEAD")) << hook.texts().join(QLatin1Char('|')).toStdString();
  ASSERT_EQ(1, hook.texts().size());
  EXPECT_TRUE(hook.texts().first().contains(Relatorios() + QStringLiteral("MF.txt")));

  // The MFD mirror goes up to the last document, past the last Z reduction.
  menu->Log.clear();
  hook.clear();
  TrptMFD espelho;
  espelho.setProperty("Tipo", QStringLiteral("E"));
  Executar<TrptMFD>(espelho, [](TrptMFD& f) { f.dtpFim->setDate(QDate(2026, 12, 17)); });
  EXPECT_EQ(QStringLiteral("Espelho da MFD"), espelho.windowTitle());
  TrptMFD espelhoDepois;
  espelhoDepois.tipo = QStringLiteral("E");
  Executar<TrptMFD>(espelhoDepois, [](TrptMFD& f) { f.dtpFim->setDate(QDate(2026, 12, 18)); });
  TrptMFD porCOO;
  porCOO.tipo = QStringLiteral("E");
  Executar<TrptMFD>(porCOO, [](TrptMFD& f) {
    f.pcFaixa->setCurrentIndex(1);
    f.edtFinal->setText(QStringLiteral("231"));
  });
  // The file by COO stops at the last Z reduction's COO.
  TrptMFD cotepe;
  cotepe.setProperty("Tipo", QStringLiteral("A"));
  Executar<TrptMFD>(cotepe, [](TrptMFD& f) {
    f.pcFaixa->setCurrentIndex(1);
    f.edtInicial->setText(QStringLiteral("150"));
    f.edtFinal->setText(QStringLiteral("200"));
  });
  EXPECT_EQ(QStringLiteral("Arquivo da MFD"), cotepe.windowTitle());
  TrptMFD cotepeDepois;
  cotepeDepois.tipo = QStringLiteral("A");
  Executar<TrptMFD>(cotepeDepois, [](TrptMFD& f) {
    f.pcFaixa->setCurrentIndex(1);
    f.edtFinal->setText(QStringLiteral("201"));
  });
  EXPECT_EQ((QStringList{QStringLiteral("DownloadMFD|2026-12-01|2026-12-17"),
                         QStringLiteral("GerarAtoCotepePAF|150|200")}),
            menu->Log);
  const QStringList t = hook.texts();
  ASSERT_EQ(5, t.size());
  EXPECT_TRUE(t[0].contains(QStringLiteral("MFD.txt")));
  EXPECT_EQ(QStringLiteral("Data final maior que a data do último documento."), t[1]);
  EXPECT_EQ(QStringLiteral("COO final maior que o último COO."), t[2]);
  EXPECT_TRUE(t[3].contains(QStringLiteral("COTEPE.txt")));
  EXPECT_EQ(QStringLiteral("COO final maior que o último COO."), t[4]);

  // TDM by dates: the file the printer wrote is offered.
  menu->Log.clear();
  hook.clear();
  TfrmArqTDM tdm;
  EXPECT_EQ(QDialog::Accepted, Executar<TfrmArqTDM>(tdm, [](TfrmArqTDM&) {}));
  EXPECT_EQ(QStringList{QStringLiteral("GerarTDM|2026-12-01|2026-12-16")}, menu->Log);
  ASSERT_EQ(1, hook.texts().size());
  EXPECT_TRUE(hook.texts().first().contains(QStringLiteral("TDM.txt")));
}

TEST_F(MenuPAF, EstoqueParcialSemListaCobreTodosOsProdutos) {
  Identificar();
  TrptEstoqueParcial d(nullptr, App());
  d.show();
  EXPECT_EQ(QDate::currentDate(), d.dtpInicio->date());
  EXPECT_EQ(0, d.lstProdutos->count());
  // Removing with no line selected asks nothing.
  d.btnRemoverClick();
  EXPECT_TRUE(hook.texts().isEmpty());
  d.btnSalvarClick();
  EXPECT_EQ(QDialog::Accepted, d.result());
  const QString nome = Relatorios() + InfoECFAtual->IdentNacional + InfoECFAtual->NumFabricacao +
                       QDate::currentDate().toString(QStringLiteral("ddMMyyyy")) + QStringLiteral(".txt");
  QFile arq(nome);
  ASSERT_TRUE(arq.open(QIODevice::ReadOnly)) << nome.toStdString() << " " << hook.texts().join(QLatin1Char('|')).toStdString();
  QStringList produtos;
  for (const QByteArray& l : arq.readAll().split('\n'))
    if (l.startsWith("E2")) produtos << QString::fromLatin1(l.mid(16, 14));
  EXPECT_EQ((QStringList{QStringLiteral("00000000000001"), QStringLiteral("00000000000002"),
                         QStringLiteral("00000000000003"), QStringLiteral("00000000000004")}),
            produtos);
}

TEST_F(MenuPAF, AnexoDIEFDeMarco) {
  Sql("DELETE FROM empresa");
  Sql("INSERT INTO empresa (razaoSocial, nomeFantasia, cnpj, ie, im) VALUES ('LOJA ?TESTE', 'LOJA', '12.345.678/0001-95', '110.042', '12')");
  ASSERT_TRUE(App().commit());
  ecf->Serie = QStringLiteral("XY000000000000000123");
  Identificar();
  InfoECFAtual->IdentNacional = QStringLiteral("0207");
  const QString nome = GravarAnexoDIEF(App(), *ArqAuxAtual, *InfoECFAtual, QDate(2024, 3, 1), QDate(2024, 3, 31),
                                       Relatorios());
  EXPECT_EQ(Relatorios() + QStringLiteral("0207XY00000000000000012331032024.txt"), nome);
  QFile arq(nome);
  ASSERT_TRUE(arq.open(QIODevice::ReadOnly));
  const QByteArray dados = arq.readAll();
  const QList<QByteArray> linhas = dados.split('\n');
  ASSERT_GE(linhas.size(), 3);
  // U1: CNPJ, IE, IM and the name right-aligned, the "?" read as a blank.
  EXPECT_EQ(QByteArray("U112345678000195        110042            12") + QByteArray(39, ' ') + "LOJA  TESTE\r",
            linhas[0]);
  EXPECT_TRUE(linhas[1].startsWith("R01XY000000000000000123")) << linhas[1].toStdString();
  EXPECT_FALSE(dados.contains('?'));
  EXPECT_FALSE(dados.contains("EAD")) << "unsigned";
  EXPECT_TRUE(dados.endsWith("\r\n"));

  // An identification that is no plain name writes nothing.
  InfoECFAtual->IdentNacional = QStringLiteral("../02");
  EXPECT_THROW(GravarAnexoDIEF(App(), *ArqAuxAtual, *InfoECFAtual, QDate(2024, 3, 1), QDate(2024, 3, 31), Relatorios()),
               std::exception);
  EXPECT_FALSE(QFile::exists(Relatorios() + QStringLiteral("../0231032024.txt")));

  // Through the dialog: the previous month proposed, its error prefixed.
  TrptAnexoDIEF d(nullptr, App());
  d.show();
  const QDate mes = QDate(QDate::currentDate().year(), QDate::currentDate().month(), 1).addMonths(-1);
  EXPECT_EQ(mes, d.dtpInicio->date());
  EXPECT_EQ(mes.addDays(mes.daysInMonth() - 1), d.dtpFim->date());
  d.btnSalvarClick();
  ASSERT_EQ(1, hook.texts().size());
  EXPECT_TRUE(hook.texts().first().startsWith(QStringLiteral("TrptAnexoDIEF.btnSalvarClick\r")));
  EXPECT_EQ(QDialog::Accepted, d.result());
}

}  // namespace
