// TDaruma: counters, identification, clock, the last Z reduction and its
// totalisers, readings, summer time and the memory files.
#include "core/UString.h"
#include "devices/uDarumaFrameWork.h"
#include "ecf/UDarumaFrameWorkFuncoes.h"
#include "ecf/UECFTexto.h"
#include "voza/base/VOZaUtil.h"

#include <QtCore/QFile>
#include <QtCore/QFileInfo>

using ECFTexto::A;
using ECFTexto::Seis;

namespace {

int InteiroDaruma(const QString& texto) {
  bool ok = false;
  const int v = texto.trimmed().toInt(&ok);
  if (!ok) throw Exception(QStringLiteral("\"%1\" não é um número inteiro válido.").arg(texto));
  return v;
}

int InteiroOuMenosUm(const QString& texto) {
  bool ok = false;
  const int v = texto.trimmed().toInt(&ok);
  return ok ? v : -1;
}

// Digits in cents as an amount.
Currency CentavosDaruma(const QString& texto) {
  bool ok = false;
  const qint64 v = texto.trimmed().toLongLong(&ok);
  if (!ok) throw Exception(QStringLiteral("\"%1\" não é um valor válido.").arg(texto));
  return Currency::FromRaw(v * 100);
}

// ddmmyyyy; null when not a date.
QDate Data8(const QString& texto) { return QDate::fromString(texto, QStringLiteral("ddMMyyyy")); }
QTime Hora6Daruma(const QString& texto) { return QTime::fromString(texto, QStringLiteral("HHmmss")); }

QDate DataObrigatoria(const QString& texto) {
  const QDate d = Data8(texto);
  if (!d.isValid()) throw Exception(QStringLiteral("\"%1\" não é uma data válida.").arg(texto));
  return d;
}

QTime HoraObrigatoria(const QString& texto) {
  const QTime t = Hora6Daruma(texto);
  if (!t.isValid()) throw Exception(QStringLiteral("\"%1\" não é uma hora válida.").arg(texto));
  return t;
}

}  // namespace

int TDaruma::GetCCF() { return Guarda("CCF", [&] { return InteiroDaruma(Info(30, 6)); }); }
int TDaruma::GetCDC() { return Guarda("CDC", [&] { return InteiroOuMenosUm(Info(4, 4)); }); }
int TDaruma::GetCOOAtual() { return Guarda("COOAtual", [&] { return InteiroDaruma(Info(26, 6)); }); }
int TDaruma::GetCOOCuponCancelavel() {
  return Guarda("GetCOOCuponCancelavel", [&] { return InteiroDaruma(Info(50, 6)); });
}
int TDaruma::GetCRO() { return Guarda("GetCRO", [&] { return InteiroDaruma(Info(23, 3)); }); }
int TDaruma::GetCRZ() { return Guarda("GetCRZ", [&] { return InteiroDaruma(Info(24, 4)); }); }
int TDaruma::GetGNF() { return Guarda("GNF", [&] { return InteiroOuMenosUm(Info(21, 66).mid(12, 6)); }); }
int TDaruma::GetGRG() { return Guarda("GRG", [&] { return InteiroOuMenosUm(Info(21, 66).mid(42, 6)); }); }
Currency TDaruma::GetGT() { return Guarda("GetGT", [&] { return CentavosDaruma(Info(1, 18)); }); }

QDate TDaruma::GetDataAtualizacaoSB() {
  return Guarda("GetDataAtualizacaoSB",
                [&] { return TextoParaData(QStringLiteral("ddmmyyyy"), Info(85, 14).trimmed().left(8)); });
}

QTime TDaruma::GetHoraAtualizacaoSB() {
  return Guarda("GetHoraAtualizacaoSB",
                [&] { return TextoParaHora(QStringLiteral("hhnnss"), Info(85, 14).trimmed().right(6)); });
}

QDate TDaruma::GetDataUltMovimento() {
  return Guarda("DataUltMovimento", [&] { return DataObrigatoria(Info(72, 14).left(8)); });
}

QTime TDaruma::GetHoraUltMovimento() {
  return Guarda("HoraUltMovimento", [&] { return HoraObrigatoria(Info(72, 14).mid(8, 6)); });
}

bool TDaruma::GetDescontoISS() { return Info(109, 1) == QLatin1String("1"); }
bool TDaruma::HorarioVerao() { return Guarda("HorarioVerao", [&] { return Info(108, 1) == QLatin1String("1"); }); }
int TDaruma::GetNumECF() { return Guarda("NumECF", [&] { return InteiroDaruma(Info(107, 3)); }); }
QString TDaruma::GetNumFabricacao() { return Guarda("NumFabricacao", [&] { return Info(78, 20); }); }
QString TDaruma::GetLetraMFAuxiliar() { return Guarda("LetraMFAuxiliar", [&] { return Info(78, 21).mid(20, 1); }); }
QString TDaruma::GetMarcaECF() { return Info(80, 20).trimmed(); }
QString TDaruma::GetModeloECF() { return Info(81, 20).trimmed(); }
QString TDaruma::GetTipoECF() { return Info(79, 7).trimmed(); }
QString TDaruma::GetNumOrdUsuario() { return Info(94, 2); }
QString TDaruma::GetVersaoFirmWare() { return Guarda("VersaoFormWare", [&] { return Info(83, 6); }); }
QString TDaruma::GetVersaoSB() { return Info(83, 6).trimmed(); }

// ---- Last Z reduction ----

QDate TDaruma::GetUltimaRZData() { return Guarda("GetUltimaRZData", [&] { return Data8(DadosZ().left(8)); }); }
int TDaruma::GetUltimaRZCRO() { return Guarda("GetUltimaRZCRO", [&] { return InteiroDaruma(DadosZ().mid(922, 4)); }); }
int TDaruma::GetUltimaRZCRZ() { return Guarda("GetUltimaRZCRZ", [&] { return InteiroDaruma(DadosZ().mid(926, 4)); }); }
int TDaruma::GetUltimaRZCOO() { return Guarda("GetUltimaRZCOO", [&] { return InteiroDaruma(DadosZ().mid(934, 6)); }); }
Currency TDaruma::GetUltimaRZGT() {
  return Guarda("GetUltimaRZGT", [&] { return CentavosDaruma(DadosZ().mid(8, 18)); });
}
Currency TDaruma::GetUltimaRZGTInicial() {
  return Guarda("GetUltimaRZGTInicial", [&] { return CentavosDaruma(DadosZ().mid(26, 18)); });
}

QStringList TDaruma::GetUltimaRZTotalizadores(TQuery*) {
  return Guarda("GetUltimaRZTotalizadores", [&] {
    const QString z = DadosZ();
    QStringList r;
    auto linha = [&r](const QString& codigo, Currency valor) {
      r << QLatin1Char('[') + codigo + QStringLiteral("] ") + valor.ToString(2);
    };
    const QString area = z.mid(842, 80);
    const QString totais = z.mid(128, 224);
    for (int i = 0; i < 16; ++i) {
      const QString entrada = area.mid(i * 5, 5);
      if (entrada.isEmpty() || !entrada[0].isDigit() || entrada[0].unicode() > '9')
        throw Exception(QStringLiteral("Tipo de alíquota inválido: \"%1\".").arg(entrada));
      if (entrada[0] != QLatin1Char('1') && entrada[0] != QLatin1Char('2')) break;
      const QString codigo = PreencherEsquerda(QString::number(i + 1), QStringLiteral("0"), 2) +
                             (entrada[0] == QLatin1Char('1') ? QLatin1Char('T') : QLatin1Char('S')) + entrada.mid(1, 4);
      linha(codigo, CentavosDaruma(totais.mid(i * 14, 14)));
    }
    static const std::pair<const char*, int> kFixos[] = {
        {"F1", 353},  {"F2", 367},  {"I1", 381},  {"I2", 395}, {"N1", 409}, {"N2", 423},
        {"FS1", 437}, {"FS2", 451}, {"IS1", 465}, {"IS2", 479}, {"NS1", 493}, {"NS2", 507},
        {"DT", 45},   {"DS", 59},   {"AT", 101},  {"AS", 115},  {"Can-T", 73}, {"Can-S", 87}};
    for (const auto& [codigo, posicao] : kFixos)
      linha(QString::fromLatin1(codigo), CentavosDaruma(z.mid(posicao - 1, 14)));
    // Each non-fiscal totaliser is read whole (64 bits), however large.
    Currency opnf;
    for (int i = 0; i < 20; ++i) opnf += CentavosDaruma(z.mid(520 + i * 14, 14));
    linha(QStringLiteral("OPNF"), opnf);
    return r;
  });
}

// ---- Clock, day and readings ----

QDateTime TDaruma::Relogio() {
  QByteArray d(8, ' ');
  QByteArray h(6, ' ');
  VerificarRetorno(ChamarDaruma("rDataHoraImpressora_ECF_Daruma", d.data(), h.data()));
  return QDateTime(DataObrigatoria(AnsiParaTexto(d)), HoraObrigatoria(AnsiParaTexto(h)));
}

QDate TDaruma::GetDataECF() { return Guarda("DataECF", [&] { return Relogio().date(); }); }
QTime TDaruma::GetHoraECF() { return Guarda("DataECF", [&] { return Relogio().time(); }); }
QDateTime TDaruma::GetDataHoraECF() { return Guarda("DataECF", [&] { return Relogio(); }); }

bool TDaruma::DiaFiscalFechado() {
  return Guarda("DiaFiscalFechado", [&] { return GetUltimaRZData() == GetDataECF(); });
}

bool TDaruma::ReducaoZPendente() {
  return Guarda("ReducaoZPendente", [&] {
    QByteArray buffer(1, ' ');
    VerificarRetorno(ChamarDaruma("rVerificarReducaoZ_ECF_Daruma", buffer.data()));
    return buffer.left(1) == "1";
  });
}

bool TDaruma::LeituraXPendente() { return false; }

bool TDaruma::LeituraX() {
  return Guarda("LeituraX", [&] { return ChamarDaruma("iLeituraX_ECF_Daruma") == 1; });
}

bool TDaruma::ReducaoZ() {
  return Guarda("ReducaoZ", [&] {
    // One clock read: date and time of the same moment, even across midnight.
    const QDateTime agora = Relogio();
    return ChamarDaruma("iReducaoZ_ECF_Daruma", A(agora.toString(QStringLiteral("ddMMyy"))).constData(),
                        A(agora.toString(QStringLiteral("HHmmss"))).constData()) == 1;
  });
}

void TDaruma::MudaHorarioVerao() {
  Guarda("MudaHorarioVerao", [&] {
    VerificarRetorno(HorarioVerao() ? ChamarDaruma("confDesabilitarHorarioVerao_ECF_Daruma")
                                    : ChamarDaruma("confHabilitarHorarioVerao_ECF_Daruma"));
  });
}

// ---- Identification and keys ----

QString TDaruma::GetIdentificacao() {
  return Guarda("Identificacao", [&] {
    QByteArray buffer(6, ' ');
    VerificarRetorno(ChamarDaruma("rCodigoModeloFiscal_ECF_Daruma", buffer.data()));
    return AnsiParaTexto(buffer.left(6));
  });
}

QString TDaruma::GetChavePublica(const QString& arqChave) {
  QByteArray modulo(256, ' ');
  QByteArray expoente(256, ' ');
  VerificarRetorno(ChamarDaruma("rRSAChavePublica_ECF_Daruma", QFile::encodeName(arqChave).constData(), modulo.data(),
                                expoente.data()));
  return AnsiParaTexto(modulo);
}

QString TDaruma::GetExpoentePublico(const QString& arqChave) {
  QByteArray modulo(256, ' ');
  QByteArray expoente(256, ' ');
  VerificarRetorno(ChamarDaruma("rRSAChavePublica_ECF_Daruma", QFile::encodeName(arqChave).constData(), modulo.data(),
                                expoente.data()));
  return AnsiParaTexto(expoente);
}

// ---- Memory files ----

void TDaruma::GerarRelatorio(const QString& relatorio, bool comChave, const QString& tipo, const QString& inicio,
                             const QString& fim) {
  QByteArray primeiro = A(relatorio);
  if (comChave) primeiro += QFile::encodeName(GetArqChave());
  try {
    VerificarRetorno(ChamarDaruma("rGerarRelatorio_ECF_Daruma", primeiro.constData(), A(tipo).constData(),
                                  A(inicio).constData(), A(fim).constData()));
  } catch (...) {
    DeleteArqChave();
    throw;
  }
  DeleteArqChave();
}

void TDaruma::MoverRetorno(const QString& destino) {
  const QString retorno = Arquivo(QStringLiteral("Retorno.txt"));
  ConferirArquivo(retorno);
  PrepararArquivo(destino);
  if (!QFile::rename(retorno, destino))
    throw Exception(QStringLiteral("Não foi possível mover o arquivo \"%1\" para \"%2\".").arg(retorno, destino));
}

void TDaruma::Profundidade(TLeituraMF tpLeitura) {
  VerificarRetorno(ChamarDaruma("regAlterarValor_Daruma", "ECF\\LMFCompleta", tpLeitura == Simples ? "0" : "1"));
}

QString TDaruma::DownloadMFD(const QDate& dtInicio, const QDate& dtFim) {
  return Guarda("DownloadMFD", [&] {
    return GerarArquivo(QStringLiteral("Espelho_MFD.txt"), false, [&](const QString&) {
      VerificarRetorno(ChamarDaruma("rGerarEspelhoMFD_ECF_Daruma", "1",
                                    A(dtInicio.toString(QStringLiteral("ddMMyy"))).constData(),
                                    A(dtFim.toString(QStringLiteral("ddMMyy"))).constData()));
    });
  });
}

QString TDaruma::DownloadMFD(int inicio, int fim) {
  return Guarda("DownloadMFD", [&] {
    return GerarArquivo(QStringLiteral("Espelho_MFD.txt"), false, [&](const QString&) {
      VerificarRetorno(ChamarDaruma("rGerarEspelhoMFD_ECF_Daruma", "2", A(Seis(inicio)).constData(),
                                    A(Seis(fim)).constData()));
    });
  });
}

QString TDaruma::GerarAtoCotepePAF(const QDate& dtInicio, const QDate& dtFim) {
  return Guarda("GerarAtoCotepePAF", [&] {
    return GerarArquivo(QStringLiteral("ATO_MFD_DATA.TXT"), false, [&](const QString&) {
      GerarRelatorio(QStringLiteral("MFD+[EAD]"), true, QStringLiteral("DATAM"),
                     dtInicio.toString(QStringLiteral("ddMMyyyy")), dtFim.toString(QStringLiteral("ddMMyyyy")));
    });
  });
}

QString TDaruma::GerarAtoCotepePAF(int inicio, int fim) {
  return Guarda("GerarAtoCotepePAF", [&] {
    return GerarArquivo(QStringLiteral("ATO_MFD_COO.TXT"), false, [&](const QString&) {
      GerarRelatorio(QStringLiteral("MFD+[EAD]"), true, QStringLiteral("COO"), Seis(inicio), Seis(fim));
    });
  });
}

QString TDaruma::GerarTDM(const QDate& dtInicio, const QDate& dtFim) {
  return Guarda("GerarTDM", [&] {
    return GerarArquivo(QStringLiteral("ATO_TDM_DATA.TXT"), false, [&](const QString&) {
      GerarRelatorio(QStringLiteral("TDM"), false, QStringLiteral("DATAM"), dtInicio.toString(QStringLiteral("ddMMyyyy")),
                     dtFim.toString(QStringLiteral("ddMMyyyy")));
    });
  });
}

QString TDaruma::GerarTDM(int inicio, int fim) {
  return Guarda("GerarTDM", [&] {
    return GerarArquivo(QStringLiteral("ATO_TDM_COO.TXT"), false, [&](const QString&) {
      GerarRelatorio(QStringLiteral("TDM"), false, QStringLiteral("COO"), Seis(inicio), Seis(fim));
    });
  });
}

QString TDaruma::LMFporCRZ(int CRZInicial, int CRZFinal, TGeracaoMF tpGeracao, TLeituraMF tpLeitura) {
  return Guarda("LMFCporCRZ", [&] {
    if (CRZInicial <= 0 || CRZFinal <= 0) throw Exception(QStringLiteral("Uma das CRZ está em branco."));
    Profundidade(tpLeitura);
    const QString a = QString::number(CRZInicial), b = QString::number(CRZFinal);
    switch (tpGeracao) {
      case Imprimir:
        VerificarRetorno(ChamarDaruma("iMFLer_ECF_Daruma", A(a).constData(), A(b).constData()));
        return QString();
      case ArqEspelho: {
        const QString destino = Arquivo(QStringLiteral("ArqMF_") + Seis(CRZInicial) + QLatin1Char('_') +
                                        Seis(CRZFinal) + QStringLiteral(".txt"));
        PrepararArquivo(Arquivo(QStringLiteral("Retorno.txt")));
        VerificarRetorno(ChamarDaruma("iMFLerSerial_ECF_Daruma", A(a).constData(), A(b).constData()));
        MoverRetorno(destino);
        return destino;
      }
      case ArqCotepeIcms: {
        return GerarArquivo(QStringLiteral("ATO_MF_CRZ.TXT"), false, [&](const QString&) {
          GerarRelatorio(QStringLiteral("MF+[EAD]"), true, QStringLiteral("CRZ"), a, b);
        });
      }
    }
    return QString();
  });
}

QString TDaruma::LMFporData(const QDate& dtInicial, const QDate& dtFinal, TGeracaoMF tpGeracao,
                            TLeituraMF tpLeitura) {
  return Guarda("LMFCporData", [&] {
    if (!dtInicial.isValid() || !dtFinal.isValid()) throw Exception(QStringLiteral("Uma das datas está em branco."));
    Profundidade(tpLeitura);
    switch (tpGeracao) {
      case Imprimir:
        VerificarRetorno(ChamarDaruma("iMFLer_ECF_Daruma", A(dtInicial.toString(QStringLiteral("ddMMyy"))).constData(),
                                      A(dtFinal.toString(QStringLiteral("ddMMyy"))).constData()));
        return QString();
      case ArqEspelho: {
        const QString destino = Arquivo(QStringLiteral("ArqMF_") + dtInicial.toString(QStringLiteral("yyyyMMdd")) +
                                        QLatin1Char('_') + dtFinal.toString(QStringLiteral("yyyyMMdd")) +
                                        QStringLiteral(".txt"));
        PrepararArquivo(Arquivo(QStringLiteral("Retorno.txt")));
        VerificarRetorno(ChamarDaruma("iMFLerSerial_ECF_Daruma",
                                      A(dtInicial.toString(QStringLiteral("ddMMyy"))).constData(),
                                      A(dtFinal.toString(QStringLiteral("ddMMyy"))).constData()));
        MoverRetorno(destino);
        return destino;
      }
      case ArqCotepeIcms: {
        return GerarArquivo(QStringLiteral("ATO_MF_DATA.TXT"), false, [&](const QString&) {
          GerarRelatorio(QStringLiteral("MF+[EAD]"), true, QStringLiteral("DATAM"),
                         dtInicial.toString(QStringLiteral("ddMMyyyy")), dtFinal.toString(QStringLiteral("ddMMyyyy")));
        });
      }
    }
    return QString();
  });
}
