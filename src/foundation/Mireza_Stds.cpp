#include "Mireza_Stds.h"

#include "Mireza_Datas.h"

void GetCaption(const QString& Caption, QString& Result) {
    const TMirezaDatas& d = MirezaDatas();
    if (d.AppNumber != 0)
        Result = d.CaptionPrefix + QString::number(d.AppNumber) + d.CaptionSuffix + Caption;
    else
        Result = Caption;
}

QString GetCaption(const QString& Caption) {
    QString r;
    GetCaption(Caption, r);
    return r;
}
